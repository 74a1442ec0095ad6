/*
 * Carries a bomb zombie's blast damage to the player. The first enable copies the damage from the
 * owning zombie, and the player's entry into the trigger then takes that amount off the HP through
 * the hub.
 */
#include "battle/zombie_die_bomb_controller.h"

#include "battle/in_game_controller.h"
#include "battle/player_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/physics/collider.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/startup/common.h"

namespace game {

void ZombieDieBombController::OnEnable() {
    // An object enabled again keeps its first copy, so a later change of the zombie's
    // dieBombDamage does not reach this trigger.
    if (copiedDamage_) return;
    copiedDamage_ = true;
    if (ZombieMoveController* zombie = zombieMoveController.get()) dieBombDamage = zombie->dieBombDamage;
}

void ZombieDieBombController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    SoundManager::Instance()->PlaySFX("std_player_hit");
    InGameController* hub = Common::InGameController();
    ZombieMoveController* zombie = zombieMoveController.get();
    if (hub && hub->playerController && zombie) hub->playerController->UpdatePlayerHp(-dieBombDamage, zombie->zombieType);
}

void ZombieDieBombController::Describe(engine::TypeInfo<ZombieDieBombController>& t) {
    t.Field("dieBombDamage", &ZombieDieBombController::dieBombDamage)
        .Field("zombieMoveController", &ZombieDieBombController::zombieMoveController);
}

}  // namespace game
