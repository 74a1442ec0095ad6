// A box collider: `size` around `center`, in the object's local space.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    static void Describe(TypeInfo<BoxCollider>& t) {
        t.Inherit<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
    }

protected:
    LocalShape localShape() const override { return {ShapeKind::Box, center, size}; }
};

}  // namespace engine
