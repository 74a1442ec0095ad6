// A capsule collider: a cylinder with rounded ends, `height` end to end along the local axis
// `direction` (0 X, 1 Y, 2 Z), `radius` thick, around `center`. A height below twice the
// radius makes it a sphere.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center, ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius, ShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height, ShapeChanged(); }
    int direction() const { return direction_; }
    void SetDirection(int direction) { direction_ = direction, ShapeChanged(); }

    static void Describe(TypeInfo<CapsuleCollider>& t) {
        t.Inherit<Collider>()
            .Field("center", &CapsuleCollider::center_)
            .Field("radius", &CapsuleCollider::radius_)
            .Field("height", &CapsuleCollider::height_)
            .Field("direction", &CapsuleCollider::direction_);
    }

protected:
    LocalShape localShape() const override {
        LocalShape s{ShapeKind::Capsule, center_};
        s.radius = radius_;
        s.height = height_;
        s.direction = direction_;
        return s;
    }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
