/*
 * Boots the game services when needed, then turns a pressed stage button into a running battle.
 * Start prepares the profile, the music and the first-play flag; after that, control arrives
 * through OnStageStart, which looks the stage up by the button's name and passes it to
 * OnEnterStage and on to the ChangeScene coroutine. Update handles the back key until the loading
 * panel appears, and _instance points to the controller that woke last.
 */
#include "lobby/main_lobby_controller_test.h"

#include <memory>

#include "engine/input/input.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/battle_scene_load.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/debug.h"
#include "lobby/lobby_direct_start.h"
#include "lobby/lobby_ui.h"
#include "lobby/stage_hand_off.h"

namespace game {

void MainLobbyController_Test::Awake() {
    // Boot comes before Start, which already reads Common and the sound manager.
    LobbyDirectStart::BootIfNeeded(false);
    _instance = this;
}

void MainLobbyController_Test::Start() {
    // The stages this screen starts are single-player: no AI rival plays in them.
    Port<VersusAiRival>::Get().isMultiAIStart = false;
    Common::mainUserInfo->countryCode = Common::userCountryCode;
    SoundManager* sound = SoundManager::Instance();
    if (!sound->IsPlayBGM()) sound->PlayBGM(BGMSound::bgm_mainlobby);
    if (Prefs::GetBoolean(PrefsKeys::isFirstPlay, true)) Prefs::SetBoolean(PrefsKeys::isFirstPlay, false);
}

void MainLobbyController_Test::OnDestroy() {
    // Cleared only by its current holder, so a controller that woke later keeps its place.
    if (_instance.get() == this) _instance.Reset();
}

void MainLobbyController_Test::Update() {
    // Once a stage is loading the key is ignored, so no quit dialog can open over the scene
    // change.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || IsShown(loadingTopPanel.get())) return;
    // An open dialog gets the key instead, so quit dialogs do not stack up.
    if (auto* dialog = engine::FindObjectOfType<PopupDialogController>()) {
        dialog->AndroidBackKey();
        return;
    }
    SoundManager::Instance()->PlaySFX("sys_back_button");
    PopupDialogController::Create(StringDatabase::GetString("UI_ApplicationQuitTitle"),
                                  StringDatabase::GetString("UI_ApplicationQuitMsg"), PopupType::MB_OKCancle,
                                  &gameObject(), "OnConfirmApplicationQuit", "", "", false, "");
}

void MainLobbyController_Test::OnStageStart(engine::GameObject* button) {
    if (!button) return;
    const std::optional<int> key = StageKeyFromName(button->name());
    const StageData* stage = key ? GameDataBase::GetInstance().GetStageData(*key) : nullptr;
    // Null covers both a name that is no key and a key without a stage.
    if (!stage) {
        Debug::LogError("Test lobby: the button '" + button->name() + "' names no stage.");
        return;
    }
    GameManager::Instance()->SetTotalUserCurrentSurvivorsData();
    OnEnterStage(*stage);
}

void MainLobbyController_Test::OnEnterStage(const StageData& selectedStageData) {
    HandOverSingleStage(selectedStageData);
    StartCoroutine(ChangeScene(selectedStageData));
}

// The stage is taken by value: the coroutine resumes after its caller has returned, when a
// reference could dangle.
engine::Co MainLobbyController_Test::ChangeScene(StageData stageData) {
    SetShown(loadingTopPanel.get(), true);
    co_await engine::WaitForSeconds(0.5f);
    co_await LoadBattleScene(std::move(stageData));
}

void MainLobbyController_Test::OnConfirmApplicationQuit() { GameManager::Instance()->KillProcess(); }

void MainLobbyController_Test::Describe(engine::TypeInfo<MainLobbyController_Test>& t) {
    t.Field("loadingTopPanel", &MainLobbyController_Test::loadingTopPanel)
        .Method("OnStageStart", &MainLobbyController_Test::OnStageStart)
        .Method("OnConfirmApplicationQuit", &MainLobbyController_Test::OnConfirmApplicationQuit);
}

}  // namespace game
