// The player's TNT charge: three waves of explosions over the left, centre and right lanes.
// The lane blasts stay on for the whole charge; a zombie entering one takes the damage itself.
#pragma once

#include <array>

#include "engine/core/behaviour.h"

namespace game {

class TntBombController : public engine::Behaviour {
public:
    std::array<engine::Ptr<engine::GameObject>, 3> tntBomb;
    std::array<engine::Ptr<engine::GameObject>, 3> tntBomb_Effect_Left;
    std::array<engine::Ptr<engine::GameObject>, 3> tntBomb_Effect_Center;
    std::array<engine::Ptr<engine::GameObject>, 3> tntBomb_Effect_Right;
    float bombSpeed = 3;
    bool isBomb = false;

    void TntBomb();
    void BombStart();

    static void Describe(engine::TypeInfo<TntBombController>& t);

private:
    engine::Co Bomb();
    void HideAll();
};

}  // namespace game
