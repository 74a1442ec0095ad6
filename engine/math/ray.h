// A half-line from an origin along a unit direction.
#pragma once

#include "engine/math/vector3.h"

#include <iosfwd>
#include <string>

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    // The direction is normalised here (a zero direction stays zero).
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    // "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)"
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const Ray& ray);

}  // namespace engine
