// Linear RGBA colour with float channels in 0..1, and its 8-bit form Color32.
#pragma once

#include "engine/math/vector4.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }
    constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr glm::vec4 ToGlm() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The classic engine's warm yellow, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.9215686f, 0.01568628f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // All four channels, t clamped to 0..1.
    static Color Lerp(Color a, Color b, float t);
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }

    // Parses exactly six or eight hex digits ("rrggbb" or "rrggbbaa", either case, no '#').
    // On failure returns false and leaves `out` untouched.
    static bool FromHex(std::string_view hex, Color& out);
    // Upper-case "RRGGBB" or "RRGGBBAA", channels clamped and rounded to 8 bits.
    std::string ToHex(bool withAlpha) const;

    // "RGBA(1.000, 0.500, 0.000, 1.000)"
    std::string ToString() const;
};

// Channel-wise, alpha included, as in the classic engine.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
constexpr Color operator*(float d, Color c) { return c * d; }
constexpr Color operator/(Color c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
// Approximate, like Vector4.
constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
std::ostream& operator<<(std::ostream& out, Color c);

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to 0..1, scaled to 255 and rounded.
    explicit Color32(Color c);
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // "RGBA(255, 128, 0, 255)"
    std::string ToString() const;
};

constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
std::ostream& operator<<(std::ostream& out, Color32 c);

}  // namespace engine
