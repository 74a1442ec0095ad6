// The playtest driver's screenshot step on the desktop window, and its refusal without one.
#include "tests/backend/desktop_world_fixture.h"

#include "tests/support/world_fixture.h"
#include "tools/playtest/playtest_driver.h"

#include <stb_image.h>

#include <filesystem>

namespace engine::testing {
namespace {

class PlaytestScreenshotTest : public DesktopWorldTest {
protected:
    void SetUp() override {
        DesktopWorldTest::SetUp();
        if (HasFatalFailure()) return;
        file_ = std::filesystem::temp_directory_path() / ("barricade-playtest-shot-" + std::to_string(::getpid()) + ".png");
        std::filesystem::remove(file_);
    }
    void TearDown() override {
        std::filesystem::remove(file_);
        DesktopWorldTest::TearDown();
    }
    std::string Script() const {
        return R"({"steps": [{"wait": {"frames": 2}}, {"screenshot": ")" + file_.string() + R"("}]})";
    }
    std::filesystem::path file_;
};

TEST_F(PlaytestScreenshotTest, WritesTheFrameShownLast) {
    LoadScene("Blue", R"({"name": "Blue", "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1, 1]}]}]})");
    ASSERT_EQ(playtest::RunScriptText(world(), nullptr, Script(), "shot.json"), 0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file_.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(pixels[2], 255) << "the camera's blue";
    EXPECT_EQ(pixels[0], 0);
    stbi_image_free(pixels);
}

TEST_F(PlaytestScreenshotTest, NeedsAFileName) {
    EXPECT_EQ(playtest::RunScriptText(world(), nullptr, R"({"steps": [{"screenshot": ""}]})", "shot.json"), 1);
    EXPECT_EQ(playtest::RunScriptText(world(), nullptr, R"({"steps": [{"screenshot": 3}]})", "shot.json"), 1);
}

class PlaytestScreenshotHeadlessTest : public WorldTest {};

TEST_F(PlaytestScreenshotHeadlessTest, FailsWithoutAWindow) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "barricade-headless-shot.png";
    std::filesystem::remove(file);
    const std::string script = R"({"steps": [{"screenshot": ")" + file.string() + R"("}]})";
    EXPECT_EQ(playtest::RunScriptText(world(), &backend(), script, "shot.json"), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine::testing
