/*
 * Drives the mode panel of the lobby. Init shows the panel and sets the covers from the unlock
 * stages in the game data, and each button then hands its mode to the main lobby controller. That
 * controller is looked up on every click, and without it a mode button starts nothing. Opening the
 * stage map also hides this panel.
 */
#include "lobby/battle_view_container.h"

#include "foundation/data/game_data_base.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/stage_view_container.h"

namespace game {

void BattleViewContainer::Init() {
    SetShown(&gameObject(), true);
    const GameDataBase& data = GameDataBase::GetInstance();
    SetLockCover(lockObject_mini.get(), data.miniModeUnLockStageIndex);
    SetLockCover(lockObject_infiniti.get(), data.infinitiModeUnLockStageIndex);
    SetLockCover(lockObject_multi.get(), data.multiUnLockStageIndex);
}

void BattleViewContainer::OnClickStage() {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) {
        if (StageViewContainer* map = lobby->stageViewContainer.get()) {
            // The map is shown first and reset second, so the reset runs on a shown view.
            SetShown(&map->gameObject(), true);
            map->ResetViewContainer();
        }
    }
    // Outside the tests, so the panel closes even when the lobby or the map is absent.
    OnClosePopup();
}

void BattleViewContainer::OnClosePopup() { SetShown(&gameObject(), false); }

void BattleViewContainer::OnClickMiniGame() {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) {
        // Loading is shown before the start call, here and for the endless mode; the versus room
        // opens without it.
        lobby->ShowLoading(true);
        lobby->OnStartMiniGame();
    }
}

void BattleViewContainer::OnClickInfiniti() {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) {
        lobby->ShowLoading(true);
        lobby->OnStartInfinitiGame();
    }
}

void BattleViewContainer::OnClickMultiBoss() {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->OpenVersusRoom();
}

// The strings are the registered names, so lookups by name depend on them when a member is
// renamed.
void BattleViewContainer::Describe(engine::TypeInfo<BattleViewContainer>& t) {
    t.Field("lockObject_mini", &BattleViewContainer::lockObject_mini)
        .Field("lockObject_infiniti", &BattleViewContainer::lockObject_infiniti)
        .Field("lockObject_multi", &BattleViewContainer::lockObject_multi)
        .Method("OnClickStage", &BattleViewContainer::OnClickStage)
        .Method("OnClosePopup", &BattleViewContainer::OnClosePopup)
        .Method("OnClickMiniGame", &BattleViewContainer::OnClickMiniGame)
        .Method("OnClickInfiniti", &BattleViewContainer::OnClickInfiniti)
        .Method("OnClickMultiBoss", &BattleViewContainer::OnClickMultiBoss);
}

}  // namespace game
