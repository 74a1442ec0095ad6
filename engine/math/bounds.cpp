/*
 * Answers containment, growth, ray and nearest-point questions by first turning the centre and
 * half-size into min and max corners. Growth goes back through SetMinMax, which rebuilds both
 * stored fields, and SqrDistance builds on ClosestPoint.
 */
#include "engine/math/bounds.h"

#include "engine/math/mathf.h"

#include <ostream>
#include <utility>

namespace engine {

bool Bounds::Contains(Vector3 point) const {
    Vector3 lo = min();
    Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

// Two opposite corners are enough: the box is axis-aligned, so its other corners lie between them
// on each axis.
void Bounds::Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.min());
    Encapsulate(bounds.max());
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: clip the ray's parameter range against each pair of opposite faces.
    Vector3 lo = min(), hi = max();
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin[axis];
        float direction = ray.direction[axis];
        // A ray parallel to these faces never crosses them, so the origin alone decides; dividing
        // would give 0/0 for an origin on a face.
        if (direction == 0.0f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - origin) / direction;
        float t2 = (hi[axis] - origin) / direction;
        // For faces at 1 and 3, origin 4 and direction -1 give t1 = 3 and t2 = 1, hence the swap.
        if (t1 > t2) std::swap(t1, t2);
        enter = Mathf::Max(enter, t1);
        exit = Mathf::Min(exit, t2);
        if (enter > exit) return false;
    }
    // The whole box lies behind the origin.
    if (exit < 0.0f) return false;
    distance = Mathf::Max(enter, 0.0f);
    return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

float Bounds::SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

Vector3 Bounds::ClosestPoint(Vector3 point) const { return Vector3::Max(min(), Vector3::Min(point, max())); }

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) { return out << bounds.ToString(); }

}  // namespace engine
