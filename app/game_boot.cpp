/*
 * Builds the running game in a fixed order and takes it down again in GameBoot's destructor. Start
 * checks the options and configures the platform first, since the log file lives in the platform's
 * data folder; then come the backend, the component types, the world that uses both, the ports and
 * finally the first scene. Once the GameBoot exists, an early return destroys it, so the
 * destructor has to cope with a boot that is only partly done. Exit code 2 stands for unusable
 * options, 1 for a start that failed otherwise.
 */
#include "app/game_boot.h"

#include "app/app_components.h"
#include "app/ports.h"
#include "battle/battle_setup.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/load_failures.h"
#include "engine/io/resources.h"
#include "foundation/startup/engine_setup.h"
#include "foundation/startup/fatal_error.h"
#include "platform/append_file.h"
#include "platform/platform.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace {

constexpr const char* kFirstScene = "Intro";

// --resources replaces only the first root; the generated resources stay second in the list either
// way.
std::vector<std::filesystem::path> ResourceRoots(const CommandLine& options) {
    std::filesystem::path main = options.resourcesDir.empty() ? BARRICADE_DEFAULT_RESOURCES : options.resourcesDir;
    return {main, BARRICADE_GENERATED_RESOURCES};
}

// The window unless --headless; a desktop run that cannot open its window fails rather than
// quietly running without one.
std::unique_ptr<engine::Backend> MakeBackend(const CommandLine& options, std::string& error) {
    // Screenshots are refused before any backend is made, so the run fails at once and not after
    // its last frame.
    if (options.headless) {
        if (!options.screenshot.empty()) {
            error = "--screenshot needs the window: drop --headless (SDL_VIDEODRIVER=offscreen needs no display)";
            return nullptr;
        }
        auto headless = std::make_unique<engine::HeadlessBackend>(options.screenWidth, options.screenHeight);
        headless->SetKeepSceneData(false);  // nothing draws it
        return headless;
    }
    engine::DesktopBackendFactory desktop = engine::DesktopBackendSlot();
    // The slot is filled by the program before the boot; when it is empty, only a headless run can
    // go on.
    if (!desktop) {
        error = "this build has no desktop backend (install libsdl2-dev and libsdl2-ttf-dev and rebuild, or run with --headless)";
        return nullptr;
    }
    engine::WindowRequest window{"Barricade", options.windowWidth, options.windowHeight, options.fullscreen,
                                 !options.screenshot.empty() || !options.playtest.empty()};
    return desktop(window, error);
}

// A flag that was not given becomes an empty string, so the platform cannot tell "--locale" with
// an empty value from no --locale at all.
platform::PlatformOptions PlatformOptionsFrom(const CommandLine& options) {
    platform::PlatformOptions p;
    p.dataDir = options.dataDir;
    p.locale = options.Extra("--locale").value_or("");
    p.country = options.Extra("--country").value_or("");
    p.offline = options.HasExtra("--offline");
    p.servicesMode = options.Extra("--services").value_or("");
    p.headless = options.headless;
    p.resourcesDir = options.resourcesDir;
    return p;
}

}  // namespace

// Error lines go to standard error (the engine log does that) and to log.txt in the data folder.
class ErrorLogFile {
public:
    // A log that cannot be opened is reported but does not stop the game; the sink then drops its
    // lines through the IsOpen check.
    explicit ErrorLogFile(const std::filesystem::path& file) {
        if (platform::Status opened = out_.Open(file); !opened)
            std::fprintf(stderr, "barricade: cannot write the log: %s\n", opened.error.c_str());
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Error || !out_.IsOpen()) return;
            std::string line(text);
            // Gives each message its own line: "a" is written as "a\n", while "a\n" stays as it
            // is.
            if (line.empty() || line.back() != '\n') line += '\n';
            out_.Append(line);
        });
    }
    // The sink captures `this`, so it must be removed before the object goes. That is also why
    // copying is deleted.
    ~ErrorLogFile() { engine::Log::RemoveSink(sink_); }
    ErrorLogFile(const ErrorLogFile&) = delete;
    ErrorLogFile& operator=(const ErrorLogFile&) = delete;

private:
    platform::AppendFile out_;
    int sink_ = 0;
};

std::unique_ptr<GameBoot> GameBoot::Start(const CommandLine& options, std::string& error, int& exitCode) {
    std::error_code ec;
    // The error_code overload returns false for a path that cannot be examined, where the other
    // overload would throw.
    if (!options.resourcesDir.empty() && !std::filesystem::is_directory(options.resourcesDir, ec)) {
        error = "--resources " + options.resourcesDir + " is not a folder";
        exitCode = 2;
        return nullptr;
    }
    try {
        platform::Configure(PlatformOptionsFrom(options));
    } catch (const std::exception& e) {
        error = e.what();
        exitCode = 1;
        return nullptr;
    }
    // From here on a failed start shuts the platform down again as the boot goes.
    std::unique_ptr<GameBoot> game(new GameBoot());
    game->errorLog_ = std::make_unique<ErrorLogFile>(platform::Current().DataFolder().File("log.txt"));
    engine::Resources::SetSearchRoots(ResourceRoots(options));
    game->backend_ = MakeBackend(options, error);
    if (!game->backend_) {
        exitCode = 1;
        return nullptr;
    }
    RegisterComponents();
    engine::WorldOptions worldOptions;
    worldOptions.backend = game->backend_.get();
    // The seed is an optional, so --seed 0 counts as given; without the flag the default of
    // WorldOptions stays.
    if (options.seed) worldOptions.seed = *options.seed;
    game->world_ = std::make_unique<engine::World>(worldOptions);
    game::SetUpEngine();
    // A scene or template the game needs but cannot load ends the run (after the dialog, in a window).
    engine::LoadFailures::SetHandler([](const std::string& message) { game::FatalError::Raise(message); });
    InstallPorts();
    platform::InstallUserPanels();  // only in user mode: the window's default, or --services user
    // The set-up has to be in place before the scene loads. A bad stage or mode returns with
    // started_ still false, so the half-made game gets no quit event.
    if (!game::ConfigureBattle(options.Extra("--stage"), options.Extra("--mode"), error)) {
        exitCode = 2;
        return nullptr;
    }
    engine::SceneManager::LoadScene(options.scene.empty() ? kFirstScene : options.scene);
    game->started_ = true;
    return game;
}

// The order matters. The quit event needs a living world, and started_ is true only once there is
// one. The failure handler is cleared so that nothing during teardown raises a fatal error. The
// world goes before the resources its objects may use, and before backend_, which it was given as
// a raw pointer. The members follow after this body, errorLog_ last because it is declared first,
// so errors logged during the shutdown still reach its sink.
GameBoot::~GameBoot() {
    if (started_) world_->RaiseApplicationQuit();
    engine::LoadFailures::SetHandler({});
    world_.reset();
    engine::Resources::UnloadAll();
    platform::Shutdown();
}

}  // namespace app
