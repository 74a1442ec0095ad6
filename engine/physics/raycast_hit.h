// What a ray hit: valid until the end of the frame (the collider may be destroyed after that).
#pragma once

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider() const { return collider_; }
    Transform* transform() const;
    Rigidbody* rigidbody() const;
    Vector3 point() const { return point_; }
    Vector3 normal() const { return normal_; }
    float distance() const { return distance_; }

    Collider* collider_ = nullptr;
    Vector3 point_;
    Vector3 normal_;
    float distance_ = 0.0f;
};

}  // namespace engine
