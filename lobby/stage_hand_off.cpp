/*
 * Readies the shared battle state for a single-player stage, copying the record so that later
 * changes to the caller's one do not reach it.
 */
#include "lobby/stage_hand_off.h"

#include <memory>

#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"

namespace game {

void HandOverSingleStage(const StageData& stage) {
    GameManager* manager = GameManager::Instance();
    manager->SetTotalUserCurrentSurvivorsData();
    Common::nowStageData = std::make_shared<StageData>(stage);
    manager->gamePlayMode = GamePlayMode::Single;
}

}  // namespace game
