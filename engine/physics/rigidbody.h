// A rigidbody marks the object that a group of colliders (its own and its descendants') belongs
// to: trigger contacts of those colliders are also reported to the rigidbody's object. Bodies
// are never simulated here: every rigidbody moves only with its transform, as a kinematic one
// does, whatever `isKinematic` and `useGravity` say.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"

namespace engine {

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;

    static void Describe(TypeInfo<Rigidbody>& t) {
        t.Field("isKinematic", &Rigidbody::isKinematic).Field("useGravity", &Rigidbody::useGravity);
    }
};

}  // namespace engine
