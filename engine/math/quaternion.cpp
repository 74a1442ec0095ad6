#include "engine/math/quaternion.h"

#include "engine/math/fixed_format.h"
#include "engine/math/mathf.h"

#include <cmath>
#include <numbers>
#include <ostream>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

Quaternion AboutAxis(Vector3 unitAxis, float degrees) {
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half)};
}

// Sine and cosine of half an angle in degrees. Zero, the angle of every axis a turn leaves
// alone, needs no call: sin(±0) is ±0 and cos(±0) is 1.
void HalfSinCos(float degrees, float& s, float& c) {
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    if (half == 0) {
        s = half;
        c = 1;
        return;
    }
    s = std::sin(half);
    c = std::cos(half);
}

// asin and atan2 where their argument makes the answer exact without the call: asin(±0) is ±0,
// and so is atan2(±0, x) for x > 0. A turn about one axis leaves the other two angles there.
double Asin(double v) { return v == 0 ? v : std::asin(v); }
double Atan2(double y, double x) { return y == 0 && x > 0 ? y : std::atan2(y, x); }

// An angle in degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
    double wrapped = degrees >= 0.0 && degrees < 360.0 ? degrees : std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // A tiny negative input wraps to 360 once rounded to float; +0.0f also clears -0.
    return result >= 360.0f ? 0.0f : result + 0.0f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Ry * Rx * Rz (Z first, then X, then Y) multiplied out, as clips ask for it per track.
    // Limbs mostly swing about one axis.
    float sx, cx, sy, cy, sz, cz;
    HalfSinCos(x, sx, cx);
    if (y == 0 && z == 0) return {sx, 0, 0, cx};
    HalfSinCos(y, sy, cy);
    HalfSinCos(z, sz, cz);
    const float px = cy * sx, py = sy * cx, pz = -sy * sx, pw = cy * cx;  // Ry * Rx
    return {px * cz + py * sz, py * cz - px * sz, pw * sz + pz * cz, pw * cz - pz * sz};
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Elements of the rotation matrix R = Ry * Rx * Rz that isolate each angle:
    // R12 = -sin(x); R10 / R11 = tan(z); R02 / R22 = tan(y).
    double r12 = 2.0 * (qy * qz - qw * qx);
    double pitch, yaw, roll;
    if (std::fabs(r12) < 0.999999) {
        pitch = Asin(-r12);
        roll = Atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
        yaw = Atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        pitch = r12 < 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
        roll = 0.0;
        // With z = 0: R00 = cos(y), R20 = -sin(y).
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
    }
    constexpr double toDegrees = 180.0 / std::numbers::pi;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees), WrapDegrees(roll * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 unitAxis = axis.normalized();
    if (unitAxis.sqrMagnitude() == 0.0f) return identity();
    return AboutAxis(unitAxis, angle);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x, q.y, q.z) / s;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    // The columns of the rotation matrix are the rotated right, up and forward axes.
    glm::mat3 basis(r.ToGlm(), u.ToGlm(), f.ToGlm());
    return Normalize(Quaternion(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    return Quaternion(glm::rotation(a.ToGlm(), b.ToGlm()));
}

Quaternion Quaternion::Inverse(Quaternion rotation) { return Quaternion(glm::inverse(rotation.ToGlm())); }

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    return Quaternion(glm::slerp(a.ToGlm(), b.ToGlm(), t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; pick the one on a's side for the shorter arc.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float s = 1.0f - t;
    float u = t * sign;
    return Normalize({a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const { return detail::FormatTuple({x, y, z, w}, 5); }

Vector3 operator*(Quaternion rotation, Vector3 point) { return Vector3(rotation.ToGlm() * point.ToGlm()); }

std::ostream& operator<<(std::ostream& out, Quaternion q) { return out << q.ToString(); }

}  // namespace engine
