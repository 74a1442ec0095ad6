// A desktop backend on an offscreen window, for tests that read the drawn pixels back.
#pragma once

#include "engine/backend/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::testing {

// Points SDL at its display-less video and silent audio drivers unless the environment
// already chose drivers.
void UseHeadlessSdlDrivers();

class DesktopTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    SdlBackend& backend() { return *backend_; }
    // Draws one frame and returns its pixels.
    const Image& Draw(const FrameOutput& frame);

    // Pixels of the image whose colour is within `tolerance` (0..255 per channel) of rgb, in the
    // rectangle [x0, x1) x [y0, y1) counted from the top left.
    static int CountColor(const Image& image, int r, int g, int b, int tolerance, int x0, int y0, int x1, int y1);
    static int CountColor(const Image& image, int r, int g, int b, int tolerance) {
        return CountColor(image, r, g, b, tolerance, 0, 0, image.width, image.height);
    }
    // Pixels that are not (close to) the colour, in the rectangle.
    static int CountOther(const Image& image, int r, int g, int b, int tolerance, int x0, int y0, int x1, int y1);

private:
    std::unique_ptr<SdlBackend> backend_;
    Image lastFrame_;
};

}  // namespace engine::testing
