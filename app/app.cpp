#include "app/app.h"

#include "app/service_hub.h"
#include "battle/battle_setup.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "foundation/startup/engine_setup.h"
#include "platform/append_file.h"
#include "platform/platform.h"
#include "tools/playtest/playtest_driver.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace app {

namespace {

constexpr const char* kFirstScene = "Intro";

std::vector<std::filesystem::path> ResourceRoots(const CommandLine& options) {
    std::filesystem::path main = options.resourcesDir.empty() ? BARRICADE_DEFAULT_RESOURCES : options.resourcesDir;
    return {main, BARRICADE_GENERATED_RESOURCES};
}

// The window unless --headless; a desktop run that cannot open its window fails rather than
// quietly running without one.
std::unique_ptr<engine::Backend> MakeBackend(const CommandLine& options, std::string& error) {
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
    if (!desktop) {
        error = "this build has no desktop backend (install libsdl2-dev and libsdl2-ttf-dev and rebuild, or run with --headless)";
        return nullptr;
    }
    engine::WindowRequest window{"Barricade", options.windowWidth, options.windowHeight, options.fullscreen,
                                 !options.screenshot.empty() || !options.playtest.empty()};
    return desktop(window, error);
}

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

// Error lines go to standard error (the engine log does that) and to log.txt in the data folder.
class ErrorLogFile {
public:
    explicit ErrorLogFile(const std::filesystem::path& file) {
        if (platform::Status opened = out_.Open(file); !opened)
            std::fprintf(stderr, "barricade: cannot write the log: %s\n", opened.error.c_str());
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Error || !out_.IsOpen()) return;
            std::string line(text);
            if (line.empty() || line.back() != '\n') line += '\n';
            out_.Append(line);
        });
    }
    ~ErrorLogFile() { engine::Log::RemoveSink(sink_); }

private:
    platform::AppendFile out_;
    int sink_ = 0;
};

}  // namespace

int Run(const CommandLine& options) {
    try {
        platform::Configure(PlatformOptionsFrom(options));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "barricade: %s\n", e.what());
        return 1;
    }
    ErrorLogFile errorLog(platform::Current().DataFolder().File("log.txt"));
    engine::Resources::SetSearchRoots(ResourceRoots(options));
    std::string backendError;
    std::unique_ptr<engine::Backend> backend = MakeBackend(options, backendError);
    if (!backend) {
        std::fprintf(stderr, "barricade: %s\n", backendError.c_str());
        platform::Shutdown();
        return 1;
    }
    engine::WorldOptions worldOptions;
    worldOptions.backend = backend.get();
    if (options.seed) worldOptions.seed = *options.seed;
    auto world = std::make_unique<engine::World>(worldOptions);
    game::SetUpEngine();
    InstallServiceHub();
    platform::InstallUserPanels();  // only in user mode: the window's default, or --services user
    std::string battleError;
    if (!game::ConfigureBattle(options.Extra("--stage"), options.Extra("--mode"), battleError)) {
        std::fprintf(stderr, "barricade: %s\n", battleError.c_str());
        world.reset();
        platform::Shutdown();
        return 2;
    }

    const std::string scene = options.scene.empty() ? kFirstScene : options.scene;
    engine::SceneManager::LoadScene(scene);

    int exitCode = 0;
    if (!options.playtest.empty()) {
        auto* headless = dynamic_cast<engine::HeadlessBackend*>(backend.get());
        exitCode = playtest::RunScriptFile(*world, headless, options.playtest);
    } else {
        // A screenshot run stops at its frame (the first one unless --frames says otherwise).
        world->Run(options.frames.value_or(options.screenshot.empty() ? 0 : 1));
    }
    if (!options.screenshot.empty()) {
        std::string error;
        if (!backend->SaveLastFrame(options.screenshot, error)) exitCode = 1;
    }
    world->RaiseApplicationQuit();
    world.reset();
    engine::Resources::UnloadAll();
    platform::Shutdown();
    return exitCode;
}

}  // namespace app
