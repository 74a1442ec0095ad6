// 3D vector with the classic engine's API. Left-handed: +X right, +Y up, +Z forward.
#pragma once

#include "engine/math/vector2.h"

#include <glm/ext/vector_float3.hpp>
#include <iosfwd>
#include <string>

namespace engine {

struct Vector3 {
    // Distance below which two vectors compare equal and a vector counts as zero length.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr glm::vec3 ToGlm() const { return {x, y, z}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero for a vector shorter than kEpsilon.
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Throws std::out_of_range outside 0..2.
    float& operator[](int index);
    float operator[](int index) const;

    constexpr Vector3& operator+=(Vector3 b) { x += b.x; y += b.y; z += b.z; return *this; }
    constexpr Vector3& operator-=(Vector3 b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    static Vector3 Normalize(Vector3 v);
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula; in this left-handed space Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Turns the direction of a towards b and lerps the length (t clamped to 0..1).
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Turns current's direction towards target's by at most maxRadiansDelta and moves its
    // length towards target's by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees with the sign of Dot(axis, Cross(from, to)): forward to right about
    // up is +90.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Spring towards target as Mathf::SmoothDamp, with the speed limit on the vector's length.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    // "(1.00, 2.00, 3.00)"
    std::string ToString() const;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// Approximate, as in the classic engine: closer than kEpsilon counts as equal.
constexpr bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon;
}
std::ostream& operator<<(std::ostream& out, Vector3 v);

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }

    // "(1, 2, 3)"
    std::string ToString() const;
};

constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
std::ostream& operator<<(std::ostream& out, Vector3Int v);

}  // namespace engine
