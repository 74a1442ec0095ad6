/*
 * Holds the parts of Vector4 that need square roots, exceptions or streams; Lerp clamps t and
 * hands over to LerpUnclamped, and printing goes through ToString.
 */
#include "engine/math/vector4.h"

#include "engine/math/fixed_format.h"
#include "engine/math/mathf.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace engine {

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

float& Vector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
    }
    throw std::out_of_range("Vector4 index " + std::to_string(index));
}

// The cast only selects the mutable overload, so both share one switch and one throw.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

std::string Vector4::ToString() const { return detail::FormatTuple({x, y, z, w}, 2); }

std::ostream& operator<<(std::ostream& out, Vector4 v) { return out << v.ToString(); }

}  // namespace engine
