/*
 * Does the Vector2 work that needs square roots, trigonometry, exceptions or text. Lengths come
 * from sqrMagnitude(), and comparisons stay in squared form where they can, so a root is taken
 * when a length is really needed. Near-zero lengths are caught before any division by them.
 */
#include "engine/math/vector2.h"

#include "engine/math/fixed_format.h"
#include "engine/math/mathf.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace engine {

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    float length = magnitude();
    return length > kEpsilon ? *this / length : zero();
}

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
    }
    throw std::out_of_range("Vector2 index " + std::to_string(index));
}

// Shares the range check of the writable overload; nothing is written, and the element is returned
// by value.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    // The zero test prevents a division by zero below. A negative delta skips the arrival test,
    // because its square would look like a positive reach, and so moves away from the target.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    // From (0, 0) to (3, 4) with delta 2: 25 > 4, so the step is (0.6, 0.8) * 2 = (1.2, 1.6).
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign is that of the 2D cross product: (1, 0) to (0, 1) gives 1, hence +90; swapped, it
    // gives -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

std::string Vector2::ToString() const { return detail::FormatTuple({x, y}, 2); }

std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << v.ToString(); }

std::string Vector2Int::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::ostream& operator<<(std::ostream& out, Vector2Int v) { return out << v.ToString(); }

}  // namespace engine
