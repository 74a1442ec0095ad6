// What one shotgun blast gathers before it applies anything: per zombie, the summed damage of its
// pellets, whether any hit the head and the best score among them; per barrel pellet, its damage.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace game {

class MapGimmickController;
class ZombieMoveController;

struct ShotGunHitZombies {
    engine::Ptr<ZombieMoveController> zombieMoveController;
    float totalDamage = 0;
    bool isHeadShot = false;
    int score = 0;
};

struct ShotGunHitGimick {
    engine::Ptr<MapGimmickController> mapGimmickController;
    float totalDamage = 0;
};

// The zombies of one blast in the order each was first hit. Zombies are told apart by identity:
// the versus boss and the tutorial zombie share the list index 0 with the stage's first zombie.
class ShotGunHitZombieList {
public:
    void Add(ZombieMoveController& zombie, float damage, bool isHeadShot, int score);
    const std::vector<ShotGunHitZombies>& records() const { return records_; }

private:
    std::vector<ShotGunHitZombies> records_;
};

}  // namespace game
