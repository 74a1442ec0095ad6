// Rotation as a unit quaternion, with the classic engine's API and conventions: Euler angles
// in degrees applied about Z, then X, then Y (so the rotation is Ry * Rx * Rz); positive X
// pitches the nose down, positive Y yaws right, positive Z rolls the right side up.
// (a * b) * v == a * (b * v): b is applied first.
#pragma once

#include "engine/math/vector3.h"

#include <glm/ext/quaternion_float.hpp>
#include <cmath>
#include <limits>
#include <iosfwd>
#include <string>

namespace engine {

struct Quaternion {
    // Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 1e-6f;

    // Defaults to identity rather than the classic engine's all-zero value, which is no rotation.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    glm::quat ToGlm() const { return glm::quat(w, x, y, z); }

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Degrees, each in [0, 360). X is kept in [0, 90] or [270, 360) (the pitch range that
    // Euler() round-trips), so angles with |x| > 90 come back as an equivalent triple.
    Vector3 eulerAngles() const;

    // A turn of `angle` degrees about `axis` (need not be unit; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Angle in degrees (0..360) and unit axis; identity gives 0 about +X.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The rotation whose forward points along `forward` and whose up lies in the plane of
    // `forward` and `upwards`. A zero forward gives identity; an `upwards` parallel to
    // `forward` turns the shortest way from +Z instead.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // The shortest turn that takes direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion rotation);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Unit length; a zero quaternion becomes identity.
    static Quaternion Normalize(Quaternion q) {
        const float length = std::sqrt(Dot(q, q));
        if (length < std::numeric_limits<float>::denorm_min()) return identity();
        return {q.x / length, q.y / length, q.z / length, q.w / length};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // "(0.00000, 0.00000, 0.00000, 1.00000)"
    std::string ToString() const;
};

// Inline: transforms and clips multiply rotations by the thousand each frame.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates the vector.
Vector3 operator*(Quaternion rotation, Vector3 point);
// Approximate, as in the classic engine: Dot(a, b) > 1 - kEpsilon. A quaternion and its
// negation turn the same way but do not compare equal.
inline bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
std::ostream& operator<<(std::ostream& out, Quaternion q);

}  // namespace engine
