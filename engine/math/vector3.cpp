/*
 * Implements the Vector3 operations that need roots, trigonometry or text. Slerp and RotateTowards
 * split each vector into length and unit direction, turn the direction with the helpers below, and
 * blend the length separately. Both fall back to straight-line movement when a vector is too short
 * to have a direction. SmoothDamp keeps its state in the caller's velocity, which must be passed
 * back in on the next step.
 */
#include "engine/math/vector3.h"

#include "engine/math/fixed_format.h"
#include "engine/math/mathf.h"
#include "engine/math/spring_step.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

// Any unit vector at right angles to the unit vector `v`.
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 axis = Vector3::Cross(v, Vector3::up());
    // A vector almost along the up axis gives a cross product near zero. It cannot also lie along
    // the right axis, so the second cross product is usable.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(v, Vector3::right());
    // The cross product of unit vectors has the sine of their angle as its length, so it must be
    // rescaled.
    return axis.normalized();
}

// Turns the unit vector `from` by `radians` in the plane it shares with the unit vector `to`,
// towards `to`. Opposite vectors turn about an arbitrary perpendicular axis.
Vector3 TurnTowards(Vector3 from, Vector3 to, float radians) {
    Vector3 axis = Vector3::Cross(from, to);
    // For unit vectors the squared cross product is sin² of the angle, so it vanishes for equal as
    // well as opposite directions. Normalising it there would give no usable axis.
    axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(from) : axis.normalized();
    // With axis perpendicular to from, Rodrigues' formula loses its axial term.
    return from * std::cos(radians) + Vector3::Cross(axis, from) * std::sin(radians);
}

float AngleBetweenUnit(Vector3 a, Vector3 b) {
    // The clamp keeps a dot product that rounds just past ±1 from making acos return NaN.
    return std::acos(Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
}

}  // namespace

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::Normalize(Vector3 v) {
    float length = v.magnitude();
    // A vector no longer than kEpsilon becomes zero, which also prevents a division by zero.
    return length > kEpsilon ? v / length : zero();
}

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
    }
    throw std::out_of_range("Vector3 index " + std::to_string(index));
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    // A near-zero vector has no direction to turn, so blend the components directly.
    if (lengthA < kEpsilon || lengthB < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 directionA = a / lengthA;
    Vector3 directionB = b / lengthB;
    Vector3 direction = TurnTowards(directionA, directionB, AngleBetweenUnit(directionA, directionB) * t);
    // Halfway from (2, 0, 0) to (0, 4, 0), the direction has turned 45 degrees and the length is
    // 3, giving about (2.12, 2.12, 0).
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    // Exact arrival returns the target itself, free of rounding. The sign test matters because
    // squaring would hide a negative delta, which steps away from the target.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lengthCurrent = current.magnitude();
    float lengthTarget = target.magnitude();
    if (lengthCurrent < kEpsilon || lengthTarget < kEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 directionCurrent = current / lengthCurrent;
    Vector3 directionTarget = target / lengthTarget;
    float angle = AngleBetweenUnit(directionCurrent, directionTarget);
    // Taking the target direction when it is within reach prevents turning past it. Both the angle
    // and the limit are in radians, unlike the degrees of Angle().
    Vector3 direction = angle <= maxRadiansDelta
                            ? directionTarget
                            : TurnTowards(directionCurrent, directionTarget, maxRadiansDelta);
    // Length changes under its own limit, independently of the turn.
    return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // Multiplying the squared lengths first gives the product of both lengths with a single root.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Positive when the turn from `from` to `to` has its cross product on the same side as `axis`;
    // reversing the axis flips the sign.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (0, 2,
    // 0) is 8 / 4 = 2 times the normal, or (0, 4, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    // With a near-zero normal, Project() returns zero and the vector comes back unchanged.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    // Needs a unit normal, since it is not normalised here. (1, -1, 0) against (0, 1, 0) has dot
    // -1, so adding twice the normal gives (1, 1, 0).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    detail::SpringStep spring(smoothTime, deltaTime);
    // Limits how far the spring appears stretched, and so how hard it pulls. It uses the
    // smoothTime stored in the spring, which is at least 0.0001.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * spring.smoothTime);
    Vector3 originalTarget = target;
    // The step aims at a point within the clamped distance; the real target is kept above for the
    // overshoot test.
    target = current - change;

    // With current 10, target 0, no velocity, smoothTime 0.5 and deltaTime 0.1 on one axis: omega
    // is 4, temp is 4 and decay about 0.67. The velocity becomes about -10.7 and the output about
    // 9.38.
    Vector3 temp = (currentVelocity + spring.omega * change) * deltaTime;
    currentVelocity = (currentVelocity - spring.omega * temp) * spring.decay;
    Vector3 output = target + (change + temp) * spring.decay;

    // Past the target: stop on it (see Mathf::SmoothDamp for why the velocity is set to zero).
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // The dot product is positive when the output lies beyond the real target as seen from the
        // start.
        output = originalTarget;
        currentVelocity = zero();
    }
    return output;
}

std::string Vector3::ToString() const { return detail::FormatTuple({x, y, z}, 2); }

std::ostream& operator<<(std::ostream& out, Vector3 v) { return out << v.ToString(); }

std::string Vector3Int::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

std::ostream& operator<<(std::ostream& out, Vector3Int v) { return out << v.ToString(); }

}  // namespace engine
