/*
 * Paints a recipe's layers in order onto one canvas, with std::visit picking the Painter overload
 * for each layer's type. Shapes turn their fractions into pixels, build a signed distance function
 * and pass it to FillShape, which turns the distance at each pixel's centre into coverage.
 * Gradients, stripes, rays, hills and grain work on pixels directly. Seeded layers make their own
 * noise source and take values from it in sequence, so changing the order or number of draws
 * changes the picture.
 */
#include "tools/texgen/texture_painter.h"

#include "tools/synth/noise_source.h"
#include "tools/texgen/distance_field.h"
#include "tools/texgen/glyph_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {

namespace {

// Works on straight colours, as Blend does the premultiplying; `t` is expected within 0..1.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A shape's extent in pixels, before any outline is added.
struct Bounds {
    Point min, max;
};

class Painter {
public:
    explicit Painter(Canvas& canvas)
        : canvas_(canvas), unit_(std::min(canvas.Width(), canvas.Height())) {}

    void operator()(const SolidLayer& layer) {
        ForEachPixel([&](int x, int y) { canvas_.Blend(x, y, layer.color, 1.0f); });
    }

    void operator()(const GradientLayer& layer) {
        Point centre = ToPixels(layer.centre);
        double farthest = 0.0;
        for (Point corner : {Point{0, 0}, Point{1.0 * Width(), 0}, Point{0, 1.0 * Height()},
                             Point{1.0 * Width(), 1.0 * Height()}}) {
            // The farthest corner is where a radial gradient reaches its last colour, so the ramp
            // spans the whole canvas.
            farthest = std::max(farthest, distance::Length(corner.x - centre.x, corner.y - centre.y));
        }
        ForEachPixel([&](int x, int y) {
            double t = 0.0;
            switch (layer.direction) {
                case GradientDirection::Vertical: t = (y + 0.5) / Height(); break;
                case GradientDirection::Horizontal: t = (x + 0.5) / Width(); break;
                case GradientDirection::Radial:
                    t = distance::Length(x + 0.5 - centre.x, y + 0.5 - centre.y) / farthest;
                    break;
            }
            // Position along the list of colours: with three colours, t = 0.75 gives 1.5, halfway
            // between colours 1 and 2.
            double at = std::clamp(t, 0.0, 1.0) * static_cast<double>(layer.colors.size() - 1);
            // At t = 1 the index would be the last colour, with none after it to mix with, so it
            // stops one earlier. This needs at least two colours.
            auto index = std::min(static_cast<size_t>(at), layer.colors.size() - 2);
            canvas_.Blend(x, y, Mix(layer.colors[index], layer.colors[index + 1], static_cast<float>(at - index)), 1.0f);
        });
    }

    void operator()(const RectLayer& layer) {
        Point origin = ToPixels(layer.origin);
        // Width and height follow their own sides of the canvas, while the corner radius uses the
        // shared unit so that corners stay round.
        Point half{layer.size.x * Width() / 2.0, layer.size.y * Height() / 2.0};
        Point centre{origin.x + half.x, origin.y + half.y};
        double radius = layer.radius * unit_;
        FillShape(Around(centre, half), [&](Point p) { return distance::RoundedBox(p, centre, half, radius); },
                  layer.color, layer.border);
    }

    void operator()(const CircleLayer& layer) {
        Point centre = ToPixels(layer.centre);
        double radius = layer.radius * unit_;
        FillShape(Around(centre, {radius, radius}), [&](Point p) { return distance::Circle(p, centre, radius); },
                  layer.color, layer.border);
    }

    void operator()(const PolygonLayer& layer) {
        std::vector<Point> points;
        // Starts from the first point, so the layer must have at least one.
        Bounds bounds{ToPixels(layer.points[0]), ToPixels(layer.points[0])};
        for (Point point : layer.points) {
            points.push_back(ToPixels(point));
            bounds.min = {std::min(bounds.min.x, points.back().x), std::min(bounds.min.y, points.back().y)};
            bounds.max = {std::max(bounds.max.x, points.back().x), std::max(bounds.max.y, points.back().y)};
        }
        FillShape(bounds, [&](Point p) { return distance::Polygon(p, points); }, layer.color, layer.border);
    }

    void operator()(const StripesLayer& layer) {
        double angle = layer.angle * std::numbers::pi / 180.0;
        double spacing = layer.spacing * unit_, width = layer.width * unit_;
        Point origin = ToPixels(layer.origin);
        Point end = ToPixels({layer.origin.x + layer.size.x, layer.origin.y + layer.size.y});
        // The area is cut at whole pixels, so its own border is hard; only the stripes' edges are
        // softened.
        int x0 = std::max(0, static_cast<int>(std::lround(origin.x)));
        int y0 = std::max(0, static_cast<int>(std::lround(origin.y)));
        int x1 = std::min(Width(), static_cast<int>(std::lround(end.x)));
        int y1 = std::min(Height(), static_cast<int>(std::lround(end.y)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Distance along the direction the stripes repeat in; angle 0 gives upright
                // stripes. It is measured from the canvas corner, not the layer's origin, so
                // layers with the same angle and spacing line up.
                double across = (x + 0.5) * std::cos(angle) + (y + 0.5) * std::sin(angle);
                // Floor keeps the remainder positive for negative positions too: -3 with spacing
                // 10 gives 7.
                double f = across - spacing * std::floor(across / spacing);
                // Depth into the stripe, negative between stripes. With width 4 and spacing 10, f
                // = 1 gives 1 and f = 9 gives -1. It is negated below because Coverage expects
                // negative inside.
                double inside = f < width ? std::min(f, width - f) : -std::min(f - width, spacing - f);
                canvas_.Blend(x, y, layer.color, distance::Coverage(-inside));
            }
        }
    }

    void operator()(const RaysLayer& layer) {
        Point centre = ToPixels(layer.centre);
        double spin = layer.spin * std::numbers::pi / 180.0;
        // One ray together with the gap after it; the ray fills the first half.
        double sector = 2.0 * std::numbers::pi / layer.count;
        ForEachPixel([&](int x, int y) {
            double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
            double turns = (std::atan2(dy, dx) - spin) / sector;
            double f = turns - std::floor(turns);
            // The edges lie at f = 0, 0.5 and 1. Multiplying the angle by the distance from the
            // centre makes it an arc length in pixels: with 8 rays, f = 0.1 at 100 pixels out is
            // about 7.9 pixels from an edge, so edges stay equally sharp all the way out.
            double edge = std::min({f, std::abs(0.5 - f), 1.0 - f}) * sector * distance::Length(dx, dy);
            canvas_.Blend(x, y, layer.color, distance::Coverage(f < 0.5 ? -edge : edge));
        });
    }

    void operator()(const TextLayer& layer) {
        GlyphText text(layer.font, layer.text);
        Point origin = ToPixels(layer.origin);
        Point box{layer.size.x * Width(), layer.size.y * Height()};
        // The largest glyph height that fits both ways: text 1.92 wide in a 100 by 40 box could be
        // 52 high by width, so the height of 40 decides.
        double scale = std::min(box.y, box.x / text.Width());
        Point start{origin.x + (box.x - text.Width() * scale) / 2.0, origin.y + (box.y - scale) / 2.0};
        // Slanted text can lean out of its box on either side, so the bounds are widened by the
        // full shift on both.
        double slantShift = std::abs(layer.slant) * scale;
        FillShape(
            {{origin.x - slantShift, origin.y}, {origin.x + box.x + slantShift, origin.y + box.y}},
            [&](Point p) {
                Point local{(p.x - start.x) / scale, (p.y - start.y) / scale};
                // Undoes the slant about the baseline: the bottom (y = 1) stays in place, and for
                // a positive slant the top appears shifted right by slant times the height.
                local.x += layer.slant * (local.y - 1.0);
                // Back from glyph heights to pixels, the unit FillShape and Coverage work in.
                return text.Distance(local) * scale;
            },
            layer.color, layer.outline);
    }

    void operator()(const PersonLayer& layer) {
        Point c = ToPixels(layer.centre);
        double s = layer.size * unit_;
        Point headCentre{c.x, c.y - 0.2 * s};
        double headRadius = 0.2 * s;
        FillShape(
            Around(c, {0.5 * s, 0.5 * s}),
            [&](Point p) {
                double head = distance::Circle(p, headCentre, headRadius);
                double body = distance::RoundedBox(p, {c.x, c.y + 0.34 * s}, {0.36 * s, 0.24 * s}, 0.22 * s);
                // The rounded box reaches down to 0.58 s, and this cuts it at 0.5 s for a flat
                // base. Taking the maximum of two distances keeps only what lies inside both.
                body = std::max(body, p.y - (c.y + 0.5 * s));
                body = std::max(body, -(head - 0.05 * s));  // a gap below the chin
                return std::min(head, body);
            },
            layer.color, layer.outline);
    }

    void operator()(const HillsLayer& layer) {
        NoiseSource noise(layer.seed);
        std::vector<double> frequencies, phases;
        double weight = 0.0;
        for (int k = 1; k <= layer.waves; ++k) {
            // With noise within -1..1, wave k gets k to 1.5 k cycles across the canvas. Frequency
            // and phase are drawn in turn, so adding waves leaves the earlier ones' values as they
            // were.
            frequencies.push_back(k * (1.0 + 0.5 * std::abs(noise.Next())));
            phases.push_back(noise.Next());
            weight += 1.0 / k;
        }
        for (int x = 0; x < Width(); ++x) {
            double u = (x + 0.5) / Width();
            double wave = 0.0;
            for (int k = 0; k < layer.waves; ++k) {
                wave += std::sin(2.0 * std::numbers::pi * (frequencies[k] * u + phases[k])) / (k + 1);
            }
            // Dividing by the sum of the wave heights (1 + 1/2 + 1/3 for three) keeps the ridge
            // within `amplitude` of `base`.
            double ridge = (layer.base - layer.amplitude * wave / weight) * Height();
            for (int y = std::max(0, static_cast<int>(std::floor(ridge))); y < Height(); ++y) {
                // The share of the pixel below the ridge: with a ridge at 10.3, row 10 gets 0.7
                // and row 11 is full.
                canvas_.Blend(x, y, layer.color, static_cast<float>(std::clamp(y + 1.0 - ridge, 0.0, 1.0)));
            }
        }
    }

    void operator()(const SkylineLayer& layer) {
        NoiseSource noise(layer.seed);
        // Maps noise from -1..1 onto low..high.
        auto between = [&](double low, double high) { return low + (high - low) * (noise.Next() * 0.5 + 0.5); };
        double base = layer.base * Height();
        double windowSize = 0.014 * unit_, windowStep = 0.032 * unit_;
        // Starts a random distance left of the canvas, so the first building can be cut by the
        // edge.
        double x = -between(0.0, layer.maxWidth) * Width();
        while (x < Width()) {
            double width = between(layer.minWidth, layer.maxWidth) * Width();
            double top = base - between(layer.minHeight, layer.maxHeight) * Height();
            // Buildings run down to the canvas bottom; `base` only sets where heights are measured
            // from and where windows stop.
            Point centre{x + width / 2.0, (top + Height()) / 2.0};
            Point half{width / 2.0, (Height() - top) / 2.0};
            FillShape(Around(centre, half), [&](Point p) { return distance::RoundedBox(p, centre, half, 0.0); },
                      layer.color, std::nullopt);
            if (layer.windows) {
                for (double wy = top + windowStep * 0.6; wy + windowSize < base; wy += windowStep) {
                    for (double wx = x + windowStep * 0.5; wx + windowSize < x + width - windowStep * 0.3; wx += windowStep) {
                        // Noise is drawn for every window position, lit or not. It comes from the
                        // same source as the buildings' sizes, so turning windows on also changes
                        // the buildings that follow.
                        if (noise.Next() > 0.3) {
                            continue;
                        }
                        Point windowCentre{wx + windowSize / 2.0, wy + windowSize * 0.6};
                        Point windowHalf{windowSize / 2.0, windowSize * 0.6};
                        FillShape(Around(windowCentre, windowHalf),
                                  [&](Point p) { return distance::RoundedBox(p, windowCentre, windowHalf, 0.0); },
                                  *layer.windows, std::nullopt);
                    }
                }
            }
            // The next building starts where this one ends, so widths must be positive for the
            // loop to finish.
            x += width;
        }
    }

    void operator()(const GrainLayer& layer) {
        NoiseSource noise(layer.seed);
        // One value per pixel moves all three channels alike, so grain lightens or darkens.
        ForEachPixel([&](int x, int y) { canvas_.Brighten(x, y, static_cast<float>(noise.Next() * layer.amount)); });
    }

private:
    int Width() const { return canvas_.Width(); }
    int Height() const { return canvas_.Height(); }
    Point ToPixels(Point fraction) const { return {fraction.x * Width(), fraction.y * Height()}; }

    template <typename Visit>
    void ForEachPixel(Visit visit) {
        // Row by row from the top; grain depends on this order for the same seed to give the same
        // picture.
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                visit(x, y);
            }
        }
    }

    // The outline is a ring of its width just outside the shape, so it shows also around a clear fill.
    // Only the pixels within `bounds` (the shape's extent in pixels) are visited.
    template <typename Field>
    void FillShape(Bounds bounds, Field field, const Rgba& color, const std::optional<Outline>& outline) {
        double grow = outline ? outline->width * unit_ : 0.0;
        // The extra pixel leaves room for the soft edge; clipping to the canvas saves visiting
        // pixels Blend would drop.
        int x0 = std::max(0, static_cast<int>(std::floor(bounds.min.x - grow - 1.0)));
        int y0 = std::max(0, static_cast<int>(std::floor(bounds.min.y - grow - 1.0)));
        int x1 = std::min(Width(), static_cast<int>(std::ceil(bounds.max.x + grow + 1.0)));
        int y1 = std::min(Height(), static_cast<int>(std::ceil(bounds.max.y + grow + 1.0)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                double d = field(Point{x + 0.5, y + 0.5});
                if (outline) {
                    // The ring reaches one pixel under the shape and is painted before the fill,
                    // so the fill's soft edge blends into the outline and no background shows
                    // between them.
                    canvas_.Blend(x, y, outline->color, distance::Coverage(std::max(d - grow, -d - 1.0)));
                }
                canvas_.Blend(x, y, color, distance::Coverage(d));
            }
        }
    }

    static Bounds Around(Point centre, Point half) {
        return {{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}};
    }

    // Held by reference, so the canvas must outlive the painter.
    Canvas& canvas_;
    // The shorter side in pixels, the scale for radii and line widths, so circles stay round on
    // any canvas: a radius of 0.25 on 200 by 100 is 25 pixels.
    double unit_;
};

}  // namespace

Canvas PaintTexture(const TextureRecipe& recipe) {
    Canvas canvas(recipe.width, recipe.height);
    Painter painter(canvas);
    for (const TextureLayer& layer : recipe.layers) {
        std::visit(painter, layer);
    }
    return canvas;
}

}  // namespace tools
