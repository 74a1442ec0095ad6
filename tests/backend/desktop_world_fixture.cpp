/*
 * Runs a whole world on an offscreen window, with resources the test writes itself. SetUp builds
 * in order of need: search roots and log sink, key map, backend, components, then the world, which
 * uses the backend. A test loads a scene, queues input events and steps frames to let them take
 * effect. TearDown undoes this with the world going before its backend.
 */
#include "tests/backend/desktop_world_fixture.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/engine_components.h"
#include "engine/io/resources.h"
#include "tests/backend/desktop_fixture.h"

#include <SDL2/SDL.h>

#include <fstream>
#include <random>

namespace engine::testing {

void DesktopWorldTest::SetUp() {
    UseHeadlessSdlDrivers();
    std::random_device rd;
    // The process id and a random number keep test runs at the same time out of each other's
    // folders.
    resourceDir_ = std::filesystem::temp_directory_path() /
                   ("barricade-desktop-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(resourceDir_);
    // Drops what an earlier test loaded, so nothing from its deleted folder is found again under
    // the new roots.
    Resources::UnloadAll();
    Resources::SetSearchRoots({resourceDir_, std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources"});
    // Added before the backend is created, so errors logged during creation are collected too.
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors_.emplace_back(text);
    });
    WriteResource("Input/test-keys.json", R"({"keys": [{"key": "space", "object": "UI Root/Fire"}]})");
    SdlBackendOptions options;
    options.window.title = "test";
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.keyMap = "Input/test-keys";
    std::string error;
    backend_ = SdlBackend::Create(options, error);
    // A failure here ends SetUp, and the test body is then skipped; TearDown still runs and copes
    // with the missing world.
    ASSERT_TRUE(backend_) << error;
    RegisterComponents();
    world_ = std::make_unique<World>(WorldOptions{backend_.get(), 1234});
}

void DesktopWorldTest::TearDown() {
    world_.reset();
    backend_.reset();
    Resources::UnloadAll();
    Log::RemoveSink(sinkId_);
    std::error_code ec;
    // The error code form reports a failed removal without throwing, and the result is ignored.
    std::filesystem::remove_all(resourceDir_, ec);
}

void DesktopWorldTest::WriteResource(const std::string& pathWithExtension, const std::string& content) {
    const std::filesystem::path file = resourceDir_ / pathWithExtension;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(file, std::ios::binary) << content;
}

void DesktopWorldTest::LoadScene(const std::string& name, const std::string& json) {
    WriteResource("Scenes/" + name + ".json", json);
    SceneManager::LoadScene(name);
    Step(2);
}

void DesktopWorldTest::Step(int frames) {
    // The step is fixed, so 60 frames are one second of game time however long they take to run.
    for (int i = 0; i < frames; ++i) world_->Step(1.0f / 60.0f);
}

void DesktopWorldTest::MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // SDL copies the event into its queue; the world sees it when a later step polls.
    SDL_PushEvent(&e);
}

void DesktopWorldTest::MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void DesktopWorldTest::Key(bool down, int sdlKey) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the key symbol is filled in; the scan code stays zero.
    e.key.keysym.sym = sdlKey;
    SDL_PushEvent(&e);
}

const uint8_t* DesktopWorldTest::PixelAt(const Image& frame, float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, frame.width - 1);
    // Flips the row: in a frame 360 high, y 0 reads row 359 and y 359 reads row 0. Points outside
    // are moved to the nearest edge.
    const int py = std::clamp(frame.height - 1 - static_cast<int>(y), 0, frame.height - 1);
    return frame.At(px, py);
}

}  // namespace engine::testing
