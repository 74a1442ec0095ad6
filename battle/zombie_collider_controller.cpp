/*
 * Registers the hit part and the owning zombie by name; the marker has no behaviour of its own.
 */
#include "battle/zombie_collider_controller.h"

#include "battle/zombie_move_controller.h"

namespace game {

void ZombieColliderController::Describe(engine::TypeInfo<ZombieColliderController>& t) {
    t.Field("hitType", &ZombieColliderController::hitType)
        .Field("zombieMoveController", &ZombieColliderController::zombieMoveController);
}

}  // namespace game
