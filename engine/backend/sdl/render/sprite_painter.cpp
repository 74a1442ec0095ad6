/*
 * Rasterises sprite recipes on the CPU, one pixel at a time. For each pixel centre, Paint takes
 * the signed distance to the rounded outline, turns it into edge coverage, picks a flag or fill
 * colour and mixes in the border. PaintIcon then blends glyph masks from the text layer's atlas
 * over the finished pixels. Rows run from the top down and colours are stored with straight alpha,
 * not multiplied by it, which both steps rely on.
 */
#include "engine/backend/sdl/render/sprite_painter.h"

#include "engine/backend/sdl/text/text_layer.h"
#include "engine/math/color.h"
#include "engine/core/field_codec.h"  // ui_atlas.h needs it first
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance from (px, py) to a rounded rectangle centred on the origin, negative inside.
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // A radius beyond half the short side is cut to it, so a 100x20 box with radius 50 gets 10 and
    // becomes a pill.
    radius = std::min({radius, halfW, halfH});
    // Measures from the inner box that is left once the radius is taken off each side. With half
    // sides of 10 and radius 4, the point (10, 0) gives q = (4, -6) and distance 4 - 4 = 0, on the
    // edge; the corner (10, 10) gives q = (4, 4) and about 5.66 - 4 = 1.66, outside the rounding.
    const float qx = std::fabs(px) - (halfW - radius), qy = std::fabs(py) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Divides 0..1 into equal bands, one per colour. With three colours t = 0.5 gives index 1, and t =
// 1 would give 3 but is held at 2. The list must not be empty.
Color Band(const std::vector<Color>& colors, float t) {
    const int n = static_cast<int>(colors.size());
    return colors[static_cast<size_t>(std::clamp(static_cast<int>(t * static_cast<float>(n)), 0, n - 1))];
}

// The pattern's colour at (u, v): u from the hoist (left), v from the top, both 0..1; `aspect`
// is width over height.
Color FlagColor(const FlagPattern& flag, float u, float v, float aspect) {
    const std::vector<Color>& c = flag.colors;
    // A pattern with too few colours falls back on its last one. Paint calls FlagColor only when
    // there is at least one.
    const auto pick = [&](size_t i) { return c[std::min(i, c.size() - 1)]; };
    switch (flag.layout) {
        case FlagLayout::horizontal: return Band(c, v);
        case FlagLayout::vertical: return Band(c, u);
        case FlagLayout::diagonal: return Band(c, (u + v) * 0.5f);
        case FlagLayout::canton: {
            // The last colour is the canton's and the others are the stripes. A single colour is
            // kept as a stripe, so Band never gets an empty list.
            if (c.size() >= 2 && u < 0.4f && v < 0.5f) return c.back();
            std::vector<Color> stripes(c.begin(), c.size() >= 2 ? c.end() - 1 : c.end());
            return Band(stripes, v);
        }
        // The last colour fills the triangle, as with the canton. Its edge is at u = 0.5 for v =
        // 0.5, at 0.25 for v = 0.25 and at 0 at the top and bottom.
        case FlagLayout::triangle: {
            // The hoist triangle reaches half the flag's length at mid height.
            if (c.size() >= 2 && u < 0.5f - std::fabs(v - 0.5f)) return c.back();
            std::vector<Color> stripes(c.begin(), c.size() >= 2 ? c.end() - 1 : c.end());
            return Band(stripes, v);
        }
        case FlagLayout::disc: {
            // Multiplying by the aspect measures both directions in flag heights, so the disc
            // stays round on a wide flag.
            const float dx = (u - 0.5f) * aspect, dy = v - 0.5f;
            return dx * dx + dy * dy < 0.3f * 0.3f ? pick(1) : pick(0);
        }
        case FlagLayout::nordic: {
            // Works in flag heights so both bars are equally thick. The third colour, if present,
            // forms a thinner cross inside the second's; with two colours the cross is plain.
            const float x = u * aspect, crossX = 0.375f * aspect;
            const float dx = std::fabs(x - crossX), dy = std::fabs(v - 0.5f);
            if (c.size() >= 3 && (dx < 0.05f || dy < 0.05f)) return c[2];
            return dx < 0.1f || dy < 0.1f ? pick(1) : pick(0);
        }
        case FlagLayout::cross: {
            const float dx = std::fabs(u - 0.5f) * aspect, dy = std::fabs(v - 0.5f);
            return dx < 0.1f || dy < 0.1f ? pick(1) : pick(0);
        }
        case FlagLayout::saltire: {
            const float x = u * aspect, y = v;
            const float len = std::sqrt(aspect * aspect + 1.0f);
            // Distances at right angles to the two diagonals, in flag heights; dividing by the
            // diagonal's length turns the horizontal offset into that distance.
            const float d1 = std::fabs(x - y * aspect) / len, d2 = std::fabs(x - (1.0f - y) * aspect) / len;
            return std::min(d1, d2) < 0.08f ? pick(1) : pick(0);
        }
    }
    // Reached only by a layout value that no case handles.
    return pick(0);
}

// Takes alpha separately and ignores c.a, since callers combine it with coverage first. Clamping
// before the conversion keeps out-of-range colours from wrapping round in a byte.
void Put(uint8_t* px, Color c, float alpha) {
    px[0] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255.0f));
    px[1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255.0f));
    px[2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255.0f));
    px[3] = static_cast<uint8_t>(std::lround(Clamp01(alpha) * 255.0f));
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Image SpritePainter::Paint(const SpriteRecipe& recipe) {
    // At least one pixel each way, so that a zero size cannot cause a division by zero below.
    const int w = std::max(1, static_cast<int>(std::lround(recipe.size.x)));
    const int h = std::max(1, static_cast<int>(std::lround(recipe.size.y)));
    Image image(w, h);
    const float halfW = static_cast<float>(w) * 0.5f, halfH = static_cast<float>(h) * 0.5f;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const bool flag = !recipe.pattern.colors.empty();
    for (int y = 0; y < h; ++y) {
        // Samples at pixel centres: with h = 4 the rows fall at 0.125, 0.375, 0.625 and 0.875.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float px = static_cast<float>(x) + 0.5f - halfW, py = static_cast<float>(y) + 0.5f - halfH;
            const float d = RoundedBoxDistance(px, py, halfW, halfH, recipe.cornerRadius);
            // A ramp one pixel wide across the outline: distance -0.5 is fully covered, 0 half and
            // 0.5 not at all.
            const float shape = Clamp01(0.5f - d);
            // A gradient shades the fill (a blue button darkening towards its bottom).
            Color inside = flag ? FlagColor(recipe.pattern, u, v, aspect) : recipe.fill;
            if (!flag && recipe.hasGradient) {
                const Color shade = Mix(recipe.gradientTop, recipe.gradientBottom, v);
                // The gradient multiplies the fill, so white leaves it as it is. Flag patterns are
                // not shaded.
                inside = Color(inside.r * shade.r, inside.g * shade.g, inside.b * shade.b, inside.a * shade.a);
            }
            if (recipe.borderWidth > 0) {
                // Inside the border's inner edge the fill shows; between the edges the border.
                const float inner = Clamp01(0.5f - (d + recipe.borderWidth));
                // With a border of 2, a pixel 1 inside the outline gets inner = 0 and shows the
                // border; one 3 inside gets 1 and shows the fill; at exactly 2 they mix evenly.
                inside = Mix(recipe.borderColor, inside, inner);
            }
            Put(image.At(x, y), inside, shape * inside.a);
        }
    }
    if (!recipe.icon.empty()) PaintIcon(recipe, image);
    return image;
}

void SpritePainter::PaintIcon(const SpriteRecipe& recipe, Image& image) {
    // Sized to the sprite's short side, then smaller where a long word would leave the sprite.
    int pixelSize = std::max(4, static_cast<int>(std::min(image.width, image.height) * 0.6f));
    // The word is shaped once to measure it and again at the final size. On a 100x40 sprite the
    // size starts at 24; a word 170 wide exceeds the limit of 85, so the size drops to 24 * 85 /
    // 170 = 12. It never goes below 4, so a very long word can still stick out.
    const float widest = image.width * 0.85f;
    if (const float width = text_.Shape(recipe.icon, pixelSize).width; width > widest)
        pixelSize = std::max(4, static_cast<int>(pixelSize * widest / width));
    const TextLayer::Line& line = text_.Shape(recipe.icon, pixelSize);
    const TextLayer::LineMetrics metrics = text_.Metrics(pixelSize);
    // Centred on the line's box: ascent above the baseline, descent below.
    const float left = (static_cast<float>(image.width) - line.width) * 0.5f;
    // For height 40, ascent 18 and descent 6 the baseline is at 26, so the box runs from 8 to 32,
    // with equal margins.
    const float baseline = (static_cast<float>(image.height) + metrics.ascent - metrics.descent) * 0.5f;
    const Color ink = recipe.iconColor;
    for (const TextLayer::GlyphRun& run : line.runs) {
        const GlyphAtlas::Page& page = text_.atlas().page(run.rect.page);
        const int x0 = static_cast<int>(std::lround(left + run.x));
        // The glyph's top is measured upwards from the baseline while image rows count downwards,
        // hence the subtraction.
        const int y0 = static_cast<int>(std::lround(baseline - run.top));
        for (int ry = 0; ry < run.rect.height; ++ry) {
            const int y = y0 + ry;
            // Glyph parts outside the picture are cut off; writing them would land in other rows
            // or past the buffer.
            if (y < 0 || y >= image.height) continue;
            for (int rx = 0; rx < run.rect.width; ++rx) {
                const int x = x0 + rx;
                if (x < 0 || x >= image.width) continue;
                const float coverage =
                    page.alpha[static_cast<size_t>(run.rect.y + ry) * GlyphAtlas::kPageSize + run.rect.x + rx] / 255.0f *
                    ink.a;
                if (coverage <= 0) continue;
                uint8_t* px = image.At(x, y);
                const float below = px[3] / 255.0f;
                // Source-over for straight alpha. Ink at 0.5 over a pixel at 0.5 gives 0.75, and
                // the ink's share of the colour is 0.5 / 0.75, two thirds; over an empty pixel it
                // is the whole colour.
                const float out = coverage + below * (1.0f - coverage);
                const Color under(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f);
                const Color mixed = out > 0 ? Mix(under, ink, coverage / out) : ink;
                Put(px, mixed, out);
            }
        }
    }
}

}  // namespace engine
