// The playtest driver on the desktop window: its screenshot step (refused without a window) and its
// touches, which reach the window's UI like a player's.
#include "tests/backend/desktop_world_fixture.h"

#include "tests/support/world_fixture.h"
#include "tools/playtest/playtest_driver.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_toggle.h"
#include "engine/ui/ui_widget.h"

#include <stb_image.h>

#include <filesystem>

namespace engine::testing {
namespace {

class PlaytestScreenshotTest : public DesktopWorldTest {
protected:
    void SetUp() override {
        DesktopWorldTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // set-up would carry on with no window.
        if (HasFatalFailure()) return;
        file_ = std::filesystem::temp_directory_path() / ("barricade-playtest-shot-" + std::to_string(::getpid()) + ".png");
        // A picture left by an earlier run could otherwise pass for the one this test is to write.
        std::filesystem::remove(file_);
    }
    void TearDown() override {
        std::filesystem::remove(file_);
        DesktopWorldTest::TearDown();
    }
    // Waits two frames before the screenshot, so that there is a drawn frame to save.
    std::string Script() const {
        return R"({"steps": [{"wait": {"frames": 2}}, {"screenshot": ")" + file_.string() + R"("}]})";
    }
    std::filesystem::path file_;
};

TEST_F(PlaytestScreenshotTest, WritesTheFrameShownLast) {
    LoadScene("Blue", R"({"name": "Blue", "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1, 1]}]}]})");
    // The script returns 0 when its steps pass and 1 when one fails. Waiting and taking a
    // screenshot send no touches, so the backend argument can be null here; the click test passes
    // the real one.
    ASSERT_EQ(playtest::RunScriptText(world(), nullptr, Script(), "shot.json"), 0);
    int w = 0, h = 0, channels = 0;
    // The final 4 asks stb_image for four bytes a pixel whatever the file holds, so bytes 0 to 3
    // are the first pixel's red, green, blue and alpha. The buffer belongs to the caller until
    // stbi_image_free.
    unsigned char* pixels = stbi_load(file_.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(pixels[2], 255) << "the camera's blue";
    EXPECT_EQ(pixels[0], 0);
    stbi_image_free(pixels);
}

TEST_F(PlaytestScreenshotTest, NeedsAFileName) {
    // An empty name and a number both fail the script with 1, so a bad step can't pass unnoticed.
    EXPECT_EQ(playtest::RunScriptText(world(), nullptr, R"({"steps": [{"screenshot": ""}]})", "shot.json"), 1);
    EXPECT_EQ(playtest::RunScriptText(world(), nullptr, R"({"steps": [{"screenshot": 3}]})", "shot.json"), 1);
}

TEST_F(PlaytestScreenshotTest, AClickReachesAButtonInTheWindow) {
    // The collider has the sprite's size, 120 x 60, so a touch at the middle of the box lands on
    // it. The toggle starts off, which lets a single click show as a change.
    LoadScene("Toggle", R"({"name": "Toggle", "children": [
        {"name": "UI Root", "layer": 5, "components": [{"type": "UIRoot"}], "children": [
            {"name": "Camera", "layer": 5, "components": [
                {"type": "Camera", "orthographic": true, "orthographicSize": 1, "nearClipPlane": -10, "farClipPlane": 10,
                 "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1]}, {"type": "UICamera"}]},
            {"name": "Box", "layer": 5, "position": [200, 100, 0], "components": [
                {"type": "UISprite", "spriteName": "White", "width": 120, "height": 60},
                {"type": "BoxCollider", "size": [120, 60, 1]}, {"type": "UIToggle"}]}]}]})");
    auto* toggle = GameObject::Find("UI Root/Box")->GetComponent<UIToggle>();
    ASSERT_FALSE(toggle->value());
    ASSERT_EQ(playtest::RunScriptText(world(), &backend(), R"({"steps": [{"click": "UI Root/Box"}]})", "click.json"), 0);
    EXPECT_TRUE(toggle->value());
}

// Built on WorldTest instead of DesktopWorldTest, so the script runs against a backend without a
// window.
class PlaytestScreenshotHeadlessTest : public WorldTest {};

TEST_F(PlaytestScreenshotHeadlessTest, FailsWithoutAWindow) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "barricade-headless-shot.png";
    // Cleared first, because the last check takes the file's absence as proof that nothing was
    // written.
    std::filesystem::remove(file);
    const std::string script = R"({"steps": [{"screenshot": ")" + file.string() + R"("}]})";
    EXPECT_EQ(playtest::RunScriptText(world(), &backend(), script, "shot.json"), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine::testing
