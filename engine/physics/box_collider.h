// A box collider: `size` around `center`, in the object's local space.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    // ShapeChanged must follow the write: the physics world keeps its own copy of the local shape
    // and reads localShape again only for a slot marked as moved.
    void SetCenter(Vector3 center) { center_ = center, ShapeChanged(); }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size, ShapeChanged(); }

    static void Describe(TypeInfo<BoxCollider>& t) {
        t.Inherit<Collider>().Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
    }

protected:
    // Built from the fields on each call, so it holds nothing that could go stale.
    LocalShape localShape() const override { return {ShapeKind::Box, center_, size_}; }

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
