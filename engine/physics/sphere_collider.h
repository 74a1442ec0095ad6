// A sphere collider: `radius` around `center`, in the object's local space.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

// Keeps a local centre and radius and turns them into a fresh LocalShape on request; both setters
// store the value before calling ShapeChanged().
class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center, ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius, ShapeChanged(); }

    // The private fields are bound by member pointer, so a write through such a pointer does not
    // pass through the setters.
    static void Describe(TypeInfo<SphereCollider>& t) {
        t.Inherit<Collider>().Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
    }

protected:
    LocalShape localShape() const override {
        LocalShape s{ShapeKind::Sphere, center_};
        s.radius = radius_;
        return s;
    }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
