// 4D vector: homogeneous points and matrix rows/columns.
#pragma once

#include "engine/math/vector3.h"

#include <glm/ext/vector_float4.hpp>
#include <iosfwd>
#include <string>

namespace engine {

// A plain value of four floats, passed by value. The arithmetic, Dot, the length and the
// comparison all count w like the other components.
struct Vector4 {
    static constexpr float kEpsilon = 1e-5f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // A direction by default (w = 0); pass w = 1 for a point.
    constexpr explicit Vector4(Vector3 v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    // Drops w without dividing by it, so a homogeneous point whose w is not 1 has to be divided by
    // w before this conversion.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    constexpr glm::vec4 ToGlm() const { return {x, y, z, w}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Includes w: the point (3, 4, 0, 1) has length sqrt(26), not 5.
    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }

    // Throws std::out_of_range outside 0..3.
    float& operator[](int index);
    float operator[](int index) const;

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    // t is not clamped, so values outside 0..1 run past the ends: from 2 to 6 with t = 1.5 gives 2
    // + 4 * 1.5 = 8.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

    // "(1.00, 2.00, 3.00, 4.00)"
    std::string ToString() const;
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// Approximate, as in the classic engine: closer than kEpsilon counts as equal.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // Squared length against squared limit (1e-5 becomes 1e-10) saves the square root. Such
    // equality is not transitive: a may equal b and b equal c while a differs from c, so it does
    // not suit keys.
    return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
std::ostream& operator<<(std::ostream& out, Vector4 v);

}  // namespace engine
