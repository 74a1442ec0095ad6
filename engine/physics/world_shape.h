// A collider's shape placed in the world: an oriented box, or a swept sphere (a sphere is a
// capsule whose segment has no length). The geometry of rays and overlaps works on these, so
// the colliders themselves only describe their shape in local terms.
#pragma once

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

enum class ShapeKind : int { Box, Sphere, Capsule };

// What a collider says about its shape, in its object's local space. The physics world keeps a
// copy, read again when the collider reports a change.
struct LocalShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    int direction = 1;      // capsule axis: 0 X, 1 Y, 2 Z

};

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box frame, unit length
    Vector3 halfExtents;                                                     // box
    Vector3 segmentA, segmentB;                                              // sphere, capsule
    float radius = 0.0f;
    Bounds bounds;

    // Scaled as the classic engine scales colliders: a box by each axis, a sphere by the largest
    // axis, a capsule's length by its own axis and its radius by the larger of the other two.
    static WorldShape Place(const LocalShape& local, const Matrix4x4& localToWorld);
    static WorldShape Sphere(Vector3 center, float radius);

    // Strictly inside; a point on the surface is not contained.
    bool Contains(Vector3 point) const;
    // Touching shapes overlap.
    bool Overlaps(const WorldShape& other) const;
    // Where the ray enters the shape within maxDistance. A ray that starts inside finds nothing.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
};

}  // namespace engine
