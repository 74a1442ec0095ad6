/*
 * Ties the battle's component classes to text names in the engine, one RegisterComponent call per
 * class, after foundation has registered its own. Nothing is created and no state is kept here; a
 * battle component class without a line in this list is not registered by it. The calls after the
 * first do not depend on one another in this code.
 */
#include "battle/battle_components.h"

#include "battle/barrel_map_gimmick_controller.h"
#include "battle/barrel_map_gimmick_object.h"
#include "battle/barricade_defense_alarm_controller.h"
#include "battle/bullet_hit_effect_controller.h"
#include "battle/follow_camera.h"
#include "battle/gun_controller.h"
#include "battle/gunship_move_manager.h"
#include "battle/hold_button_relay.h"
#include "battle/in_game_controller.h"
#include "battle/mini_game_top_view_container.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/tnt_bomb_controller.h"
#include "battle/zombie_collider_controller.h"
#include "battle/zombie_die_bomb_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/core/type_info.h"
#include "foundation/foundation_components.h"

namespace game {

void RegisterBattleComponents() {
    // Foundation's types go in first, so a caller that needs both layers makes just this one call.
    RegisterFoundationComponents();
    // The name is passed apart from the type, so the compiler does not check that the two agree.
    // Renaming a class leaves its registered string as it was, and a copied line with one half
    // unchanged still compiles.
    engine::RegisterComponent<MapGimmickController>("MapGimmickController");
    engine::RegisterComponent<MapGimmickObject>("MapGimmickObject");
    engine::RegisterComponent<BarricadeDefenseAlarmController>("BarricadeDefenseAlarmController");
    engine::RegisterComponent<BulletHitEffectController>("BulletHitEffectController");
    engine::RegisterComponent<FollowCamera>("FollowCamera");
    engine::RegisterComponent<GunController>("GunController");
    engine::RegisterComponent<GunshipMoveManager>("GunshipMoveManager");
    engine::RegisterComponent<HoldButtonRelay>("HoldButtonRelay");
    engine::RegisterComponent<InGameController>("InGameController");
    engine::RegisterComponent<MiniGameTopViewContainer>("MiniGameTopViewContainer");
    engine::RegisterComponent<PlayerCameraController>("PlayerCameraController");
    engine::RegisterComponent<PlayerController>("PlayerController");
    engine::RegisterComponent<StageController>("StageController");
    engine::RegisterComponent<TntBombController>("TntBombController");
    engine::RegisterComponent<ZombieColliderController>("ZombieColliderController");
    engine::RegisterComponent<ZombieDieBombController>("ZombieDieBombController");
    engine::RegisterComponent<ZombieMoveController>("ZombieMoveController");
}

}  // namespace game
