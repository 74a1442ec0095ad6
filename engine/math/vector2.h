// 2D vector with the classic engine's API; also the integer grid vector Vector2Int.
#pragma once

#include <glm/ext/vector_float2.hpp>
#include <iosfwd>
#include <string>

namespace engine {

// A plain pair of floats, passed by value. Most operations return a new vector; Normalize(), the
// compound operators and writes through a component or the non-const index change the object in
// place.
struct Vector2 {
    // Distance below which two vectors compare equal and a vector counts as zero length.
    static constexpr float kEpsilon = 1e-5f;
    // Compared with the product of two lengths in Angle(), not with one length, so it is far
    // smaller than kEpsilon and short vectors still get a real angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Explicit, so a glm vector never turns into a Vector2 unnoticed; ToGlm() is the way back.
    constexpr explicit Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    constexpr glm::vec2 ToGlm() const { return {x, y}; }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float magnitude() const;
    // Enough for comparing lengths without a root, provided the other side is squared too: (3, 4)
    // gives 25, to be tested against 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; zero for a vector shorter than kEpsilon.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }

    // Throws std::out_of_range outside 0..1.
    float& operator[](int index);
    // Returns a copy, so a const vector can be read by index but not assigned through it.
    float operator[](int index) const;

    constexpr Vector2& operator+=(Vector2 b) { x += b.x; y += b.y; return *this; }
    constexpr Vector2& operator-=(Vector2 b) { x -= b.x; y -= b.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    // Division by zero is not checked here: under the usual IEEE floats it yields infinities or
    // NaN rather than an exception.
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    // Clamps t to 0..1 first, so the result stays between the end points.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // A t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15. At t = 1 rounding may
        // leave the result slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Lands exactly on the target once it is within maxDistanceDelta, so repeated calls do not
    // overshoot.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive counter-clockwise (from +X towards +Y).
    static float SignedAngle(Vector2 from, Vector2 to);
    // Multiplies component by component, unlike Dot(), which sums the products.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Shortens a vector longer than maxLength and keeps its direction; a shorter one comes back
    // unchanged.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        // Each component is chosen separately, so the result may equal neither input: (1, 5) and
        // (3, 2) give (1, 2).
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

    // "(1.00, 2.00)"
    std::string ToString() const;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
// Approximate, as in the classic engine: closer than kEpsilon counts as equal.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // Squaring both sides avoids the root. This equality is not transitive: a can equal b and b
    // equal c while a and c lie too far apart. A NaN component makes the result false.
    return (a - b).sqrMagnitude() < Vector2::kEpsilon * Vector2::kEpsilon;
}
std::ostream& operator<<(std::ostream& out, Vector2 v);

// Whole-number grid coordinates, with exact equality and integer sums and differences.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    // Implicit, so a grid vector can be used where a Vector2 is expected, and multiplying it by a
    // float gives a Vector2. Components beyond 2^24 in magnitude may be rounded, as a float cannot
    // hold every such integer.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }

    // "(1, 2)"
    std::string ToString() const;
};

constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
std::ostream& operator<<(std::ostream& out, Vector2Int v);

}  // namespace engine
