// The blast trigger of a bomb zombie (its child "Bomb", tag "ZombieDieBomb"): zombies that touch
// it take its damage themselves; the player it touches loses that much HP.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class ZombieMoveController;

class ZombieDieBombController : public engine::Behaviour {
public:
    float dieBombDamage = 0;
    engine::Ptr<ZombieMoveController> zombieMoveController;

    static void Describe(engine::TypeInfo<ZombieDieBombController>& t);

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool copiedDamage_ = false;
};

}  // namespace game
