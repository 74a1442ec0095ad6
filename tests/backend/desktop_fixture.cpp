/*
 * Opens a fresh backend for each test and gives the tests pixel counts to compare. SetUp chooses
 * the drivers before it creates the backend, since SDL reads those variables when it starts. Draw
 * presents a frame and reads it back, and the counters then work on that image.
 */
#include "tests/backend/desktop_fixture.h"

#include <cstdlib>

namespace engine::testing {

void UseHeadlessSdlDrivers() {
    // The final 0 leaves a variable that is already set as it is.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void DesktopTest::SetUp() {
    UseHeadlessSdlDrivers();
    SdlBackendOptions options;
    options.window.title = "test";
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.keyMap.clear();
    std::string error;
    backend_ = SdlBackend::Create(options, error);
    ASSERT_TRUE(backend_) << error;
}

void DesktopTest::TearDown() { backend_.reset(); }

const Image& DesktopTest::Draw(const FrameOutput& frame) {
    backend_->Present(frame);
    // The caller gets a reference to this one image, so the next Draw overwrites it.
    lastFrame_ = backend_->ReadLastFrame();
    return lastFrame_;
}

namespace {
bool Near(const uint8_t* px, int r, int g, int b, int tolerance) {
    // Alpha is not compared. The bytes widen to int before the subtraction, so 250 against 255 is
    // 5 apart, not a wrapped value.
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}
}  // namespace

int DesktopTest::CountColor(const Image& image, int r, int g, int b, int tolerance, int x0, int y0, int x1, int y1) {
    int n = 0;
    // The rectangle is cut to the image, so one that lies outside counts 0.
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) n += Near(image.At(x, y), r, g, b, tolerance);
    return n;
}

int DesktopTest::CountOther(const Image& image, int r, int g, int b, int tolerance, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) n += !Near(image.At(x, y), r, g, b, tolerance);
    return n;
}

}  // namespace engine::testing
