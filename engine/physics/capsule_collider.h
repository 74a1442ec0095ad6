// A capsule collider: a cylinder with rounded ends, `height` end to end along the local axis
// `direction` (0 X, 1 Y, 2 Z), `radius` thick, around `center`. A height below twice the
// radius makes it a sphere.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void Describe(TypeInfo<CapsuleCollider>& t) {
        t.Inherit<Collider>()
            .Field("center", &CapsuleCollider::center)
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }

protected:
    LocalShape localShape() const override {
        LocalShape s{ShapeKind::Capsule, center};
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
};

}  // namespace engine
