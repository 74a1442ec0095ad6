/*
 * Names the five battle layers, takes the map layer out of collisions, then passes the test flags
 * on; the result is BattleDirectStart's answer, and the layers are set up even when it refuses the
 * flags.
 */
#include "battle/battle_setup.h"

#include "battle/battle_direct_start.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/physics.h"

namespace game {

bool ConfigureBattle(std::optional<std::string> stage, std::optional<std::string> mode, std::string& error) {
    engine::LayerMask::SetLayerName(kZombieLayer, "Zombie");
    engine::LayerMask::SetLayerName(kMapGimmickLayer, "MapGimmick");
    engine::LayerMask::SetLayerName(kWeaponLayer, "Weapon");
    engine::LayerMask::SetLayerName(kEffectLayer, "Effect");
    engine::LayerMask::SetLayerName(kMapLayer, "Map");
    // The loop includes kMapLayer itself.
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(kMapLayer, layer);
    return BattleDirectStart::Request(std::move(stage), std::move(mode), error);
}

}  // namespace game
