// Axis-aligned box by centre and half-size.
#pragma once

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

#include <iosfwd>
#include <string>

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, as the classic engine does; extents is half of it.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Faces count as inside.
    bool Contains(Vector3 point) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& bounds);
    // Boxes that touch intersect. Inline: the trigger pass asks it for every nearby pair.
    constexpr bool Intersects(const Bounds& bounds) const {
        const Vector3 lo = min(), hi = max(), otherLo = bounds.min(), otherHi = bounds.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }
    // Distance along the ray to where it enters the box; 0 when the origin is inside. False when
    // the ray misses (distance is then left untouched).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const;
    // 0 inside the box.
    float SqrDistance(Vector3 point) const;
    // The point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;

    // "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)"
    std::string ToString() const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace engine
