// tools/texgen/canvas.h: an RGBA image that layers are blended onto, kept premultiplied in float.
#pragma once

#include "tools/texgen/texture_recipe.h"

#include <cstdint>
#include <vector>

namespace tools {

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `color` over the pixel, `coverage` (0..1) of it, the standard "over" blend.
    void Blend(int x, int y, const Rgba& color, float coverage);
    // Adds to the colour of what is painted, keeping its alpha.
    void Brighten(int x, int y, float amount);

    // 8-bit RGBA rows, top row first, with straight (not premultiplied) alpha, as PNG stores it.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int width_;
    int height_;
    std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace tools
