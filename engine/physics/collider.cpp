/*
 * Ties a collider to the current PhysicsWorld: enabling adds it and gives it a slot, disabling
 * removes it, and a changed setting marks the slot for placing again. Questions about one collider
 * go through worldShape, which uses the world's placed copy when there is a slot.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"


namespace engine {

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Remove(this);
}

void Collider::ShapeChanged() {
    // Without a slot the world holds no copy to refresh.
    if (slot_ < 0) return;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->MarkMoved(slot_);
}

WorldShape Collider::worldShape() const {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (slot_ >= 0 && physics) {
        // Brings this one slot up to date first, as the object may have moved since the last full
        // sync.
        physics->SyncOne(slot_);
        return physics->shapeAt(slot_);
    }
    return WorldShape::Place(localShape(), transform().localToWorldMatrix());
}

Bounds Collider::bounds() const { return worldShape().bounds; }

Rigidbody* Collider::attachedRigidbody() const {
    // A null result is kept as well, so a collider without a body does not search again on each
    // call.
    if (bodyVersion_ != GameObject::structureVersion()) {
        body_ = GetComponentInParent<Rigidbody>();
        bodyVersion_ = GameObject::structureVersion();
    }
    return body_.get();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance;
    Vector3 normal;
    if (!worldShape().Raycast(ray, maxDistance, distance, normal)) return false;
    // hit is written only on success; a miss leaves the caller's value as it was.
    hit = RaycastHit{const_cast<Collider*>(this), ray.GetPoint(distance), normal, distance};
    return true;
}

Transform* RaycastHit::transform() const { return collider_ ? &collider_->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider_ ? collider_->attachedRigidbody() : nullptr; }

}  // namespace engine
