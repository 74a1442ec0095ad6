#include "lobby/daily_reward_controller.h"

#include "foundation/audio/sound_manager.h"
#include "lobby/lobby_ui.h"

namespace game {

bool DailyRewardController::IsNewRecvItem() const { return false; }

void DailyRewardController::Open() { SetShown(&gameObject(), true); }

void DailyRewardController::OnClose() {
    SetShown(&gameObject(), false);
    SoundManager::Instance()->PlaySFX("sys_back_button");
}

void DailyRewardController::Describe(engine::TypeInfo<DailyRewardController>& t) {
    t.Method("Open", &DailyRewardController::Open).Method("OnClose", &DailyRewardController::OnClose);
}

ENGINE_REGISTER_COMPONENT(DailyRewardController)

}  // namespace game
