// The marker on each hittable collider of a zombie (head and body): the shot's ray reaches its
// zombie through it. Head and body are told apart by the collider's tag, not by `hitType`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"

namespace game {

class ZombieMoveController;

ENGINE_ENUM(HitType, HEAD, BODY)

class ZombieColliderController : public engine::Component {
public:
    HitType hitType = HitType::HEAD;
    engine::Ptr<ZombieMoveController> zombieMoveController;

    static void Describe(engine::TypeInfo<ZombieColliderController>& t);
};

}  // namespace game
