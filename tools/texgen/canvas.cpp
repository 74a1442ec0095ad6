/*
 * Collects layers in premultiplied float and goes to straight 8-bit alpha only in ToRgba8, so
 * rounding does not build up from layer to layer. A new canvas is fully clear.
 */
#include "tools/texgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace tools {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Pixels off the canvas are ignored, so callers may paint past its edges.
void Canvas::Blend(int x, int y, const Rgba& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) {
        return;
    }
    float alpha = color.a * std::min(coverage, 1.0f);
    float* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    pixel[0] = color.r * alpha + pixel[0] * (1.0f - alpha);
    pixel[1] = color.g * alpha + pixel[1] * (1.0f - alpha);
    pixel[2] = color.b * alpha + pixel[2] * (1.0f - alpha);
    pixel[3] = alpha + pixel[3] * (1.0f - alpha);
}

// The pixel must lie on the canvas; Blend's bounds test is not repeated here.
void Canvas::Brighten(int x, int y, float amount) {
    float* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    for (int c = 0; c < 3; ++c) {
        // Scaling and capping by alpha keeps the premultiplied colour valid, so a clear pixel
        // stays clear.
        pixel[c] = std::clamp(pixel[c] + amount * pixel[3], 0.0f, pixel[3]);
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size());
    auto quantise = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        float alpha = pixels_[i + 3];
        for (int c = 0; c < 3; ++c) {
            // A clear pixel has no colour to recover, and dividing by its alpha would be a
            // division by zero.
            out[i + c] = alpha > 0.0f ? quantise(pixels_[i + c] / alpha) : 0;
        }
        out[i + 3] = quantise(alpha);
    }
    return out;
}

}  // namespace tools
