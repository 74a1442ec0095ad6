// A collider: a shape on a game object that rays hit and that takes part in trigger contacts.
// Box, sphere and capsule colliders describe their shape in local terms; the physics world
// places it in the world (scaled and turned with the object) when the object moves.
//
// A trigger is hit by no ray (unless a query asks for triggers) and reports OnTriggerEnter,
// OnTriggerStay and OnTriggerExit to the objects of both sides of each contact.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

class Collider : public Component {
public:
    bool isTrigger = false;

    // The world-space box around the shape.
    Bounds bounds() const;
    // The nearest Rigidbody on this object or above it; null when there is none.
    Rigidbody* attachedRigidbody() const;
    // This collider alone, triggers included.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape as placed now.
    WorldShape worldShape() const;

    static void Describe(TypeInfo<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

protected:
    Collider() = default;
    virtual LocalShape localShape() const = 0;
    // Subclasses call this when their shape's settings change.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    int slot_ = -1;  // index in the physics world while enabled, which keeps the placed shape
    // The rigidbody lookup runs for every contact of every step; it is kept until the hierarchy changes.
    mutable Ptr<Rigidbody> body_;
    mutable uint64_t bodyVersion_ = ~uint64_t{0};
};

}  // namespace engine
