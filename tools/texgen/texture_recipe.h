// tools/texgen/texture_recipe.h: a parsed texture recipe: layers painted in order onto a clear image.
//
// Positions are fractions of the texture (x of its width, y of its height, from the top left); sizes
// such as radii and outline widths are fractions of its shorter side.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tools {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

struct Point {
    double x = 0, y = 0;
};

struct Outline {
    Rgba color;
    double width = 0.02;
};

struct SolidLayer {
    Rgba color;
};

enum class GradientDirection { Vertical, Horizontal, Radial };

// Colours spaced evenly from top to bottom, left to right, or from the centre outwards.
struct GradientLayer {
    std::vector<Rgba> colors;
    GradientDirection direction = GradientDirection::Vertical;
    Point centre{0.5, 0.5};
};

struct RectLayer {
    Point origin;
    Point size;
    double radius = 0;
    Rgba color;
    std::optional<Outline> border;
};

struct CircleLayer {
    Point centre{0.5, 0.5};
    double radius = 0.25;
    Rgba color;
    std::optional<Outline> border;
};

struct PolygonLayer {
    std::vector<Point> points;
    Rgba color;
    std::optional<Outline> border;
};

// Parallel bands across the box (the whole texture unless given).
struct StripesLayer {
    Point origin{0, 0};
    Point size{1, 1};
    Rgba color;
    double width = 0.05;
    double spacing = 0.1;
    double angle = 45;  // degrees
};

struct RaysLayer {
    Point centre{0.5, 0.5};
    int count = 12;
    double spin = 0;  // degrees
    Rgba color;
};

enum class GlyphFont { Segment, Pixel };

// Text fitted into a box, centred: "segment" draws digits as a seven-segment display, "pixel" a 5x7
// bitmap font with digits, capitals and a few signs.
struct TextLayer {
    std::string text;
    GlyphFont font = GlyphFont::Segment;
    Point origin;
    Point size{1, 1};
    Rgba color;
    std::optional<Outline> outline;
    double slant = 0;  // horizontal shift per unit of height, for italics
};

// A head-and-shoulders silhouette, as on an avatar.
struct PersonLayer {
    Point centre{0.5, 0.5};
    double size = 0.8;
    Rgba color;
    std::optional<Outline> outline;
};

// A ridge of hills filled down to the bottom edge.
struct HillsLayer {
    double base = 0.7;
    double amplitude = 0.1;
    int waves = 4;
    Rgba color;
    std::uint32_t seed = 1;
};

// A row of buildings standing on `base` and filled down to the bottom edge, with lit windows.
struct SkylineLayer {
    double base = 0.8;
    double minHeight = 0.1, maxHeight = 0.3;
    double minWidth = 0.05, maxWidth = 0.12;
    Rgba color;
    std::optional<Rgba> windows;
    std::uint32_t seed = 1;
};

// Fine noise over what is painted, so large gradients do not band.
struct GrainLayer {
    double amount = 0.03;
    std::uint32_t seed = 1;
};

using TextureLayer = std::variant<SolidLayer, GradientLayer, RectLayer, CircleLayer, PolygonLayer, StripesLayer,
                                  RaysLayer, TextLayer, PersonLayer, HillsLayer, SkylineLayer, GrainLayer>;

struct TextureRecipe {
    std::string path;  // resource path without extension, "Graphics/Materials/number_7"
    int width = 64;
    int height = 64;
    std::vector<TextureLayer> layers;

    std::string RelativePath() const { return path + ".png"; }
};

}  // namespace tools
