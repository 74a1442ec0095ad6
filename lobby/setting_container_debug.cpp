// The settings window's test buttons, in developer builds only (see setting_container.h).
#ifndef NDEBUG

#include "foundation/data/game_data_base.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/startup/common.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/setting_container.h"
#include "lobby/stage_view_container.h"

namespace game {

namespace {

constexpr int kTestAmount = 100000;

UserInfo& Profile() { return *Common::mainUserInfo; }

// Overwrites the medals already in the list and leaves its length as it is.
void SetEveryMedal(MedalType medal) {
    for (MedalType& each : Profile().currentMedalTypes) each = medal;
}

void AnnounceAIWait(int seconds) {
    Port<VersusAiRival>::Get().multiAIWaitingTime = seconds;
    ShowMessage("Multi AI play wait time \n " + std::to_string(seconds) + " second changed");
}

}  // namespace

// MedalType::Size stands for no medal, so this puts the profile back at the first stage. The save
// comes before the lobby is refreshed from it.
void SettingContainer::OnInitStage() {
    Profile().currentStageIndex = 0;
    SetEveryMedal(MedalType::Size);
    Profile().SaveData();
    ResetMainLobyDebug();
}

void SettingContainer::OnAllStageClear() {
    // The index goes one past the last stage: with 30 stages it becomes 30, so stages 0 to 29
    // count as cleared and none is the current one.
    Profile().currentStageIndex = static_cast<int>(GameDataBase::GetInstance().stageDatase.size());
    SetEveryMedal(MedalType::Mark_BronzeSkull);
    Profile().SaveData();
    ResetMainLobyDebug();
}

void SettingContainer::OnAddCash() {
    Profile().SetUserCash(kTestAmount, "DebugAddDia");
    ResetMainLobyDebug();
}

void SettingContainer::OnAddGold() {
    Profile().SetUserGold(kTestAmount, "DebugAddGold");
    ResetMainLobyDebug();
}

void SettingContainer::MultiAIWait1Sec() { AnnounceAIWait(1); }
void SettingContainer::MultiAIWait5Sec() { AnnounceAIWait(5); }
void SettingContainer::MultiAIWait10Sec() { AnnounceAIWait(10); }

// Refreshes the lobby after a profile change and flags the stage list for a reset, then goes to
// the battle tab if the map or its popup was open.
void SettingContainer::ResetMainLobyDebug() {
    MainLobbyController* lobby = MainLobbyController::_instance.get();
    if (!lobby) return;
    lobby->UpdateUserInfo();
    lobby->stageListReset = true;
    StageViewContainer* map = lobby->stageViewContainer.get();
    // Both states are read before anything closes, because closing changes what the early return
    // below would see.
    const bool popupShown = map && IsShown(map->stageInfoPopup.get());
    const bool mapShown = map && IsShown(&map->gameObject());
    if (popupShown) map->OnCloseStageInfoPopup();
    if (mapShown) map->OnCloseStagePopup();
    if (!popupShown && !mapShown) return;
    engine::GameObject* battle = engine::GameObject::Find("Battle");
    if (!battle) battle = engine::GameObject::Create("Battle");
    lobby->SelectedMainLobbyButton(battle);
}

}  // namespace game

#endif
