// A sphere collider: `radius` around `center`, in the object's local space.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    static void Describe(TypeInfo<SphereCollider>& t) {
        t.Inherit<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
    }

protected:
    LocalShape localShape() const override {
        LocalShape s{ShapeKind::Sphere, center};
        s.radius = radius;
        return s;
    }
};

}  // namespace engine
