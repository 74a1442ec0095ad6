// A world shown in an offscreen desktop window: its own temporary resource folder searched
// first, a key map of the test's own, and input sent as SDL events, the way a player's arrive.
#pragma once

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class DesktopWorldTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    void SetUp() override;
    void TearDown() override;

    World& world() { return *world_; }
    SdlBackend& backend() { return *backend_; }

    void WriteResource(const std::string& pathWithExtension, const std::string& content);
    // Writes Scenes/<name>.json, switches to it and steps two frames (switch, then lay out).
    void LoadScene(const std::string& name, const std::string& json);
    void Step(int frames = 1);

    // SDL events at window points (origin top left, as SDL counts).
    void MouseButton(bool down, int x, int y);
    void MouseMove(int x, int y);
    void Key(bool down, int sdlKey);

    // The last frame's colour at a screen point (origin bottom left, as the engine counts).
    const uint8_t* PixelAt(const Image& frame, float x, float y) const;

    const std::vector<std::string>& errors() const { return errors_; }
    const std::filesystem::path& resourceDir() const { return resourceDir_; }

private:
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<World> world_;
    std::filesystem::path resourceDir_;
    std::vector<std::string> errors_;
    int sinkId_ = 0;
};

}  // namespace engine::testing
