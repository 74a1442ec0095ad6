/*
 * Runs a battle scene from set-up to its end: Awake wires input and screen layout, then the
 * Initilaize coroutine loads the stage's level and calls OnGameStart, which resets the HUD and
 * starts the countdown. Input is gated by isGameStart, which the countdown, the pause panel and
 * the exit dialog share, while the engine's time scale freezes play outside Multi. An ending
 * passes through GameOver, GameClear or EndMiniGame, where resultLatched_ lets one result through.
 * Leaving, restarting and moving to the next stage all replace the scene, and Describe registers
 * the names that scenes and dialogs use to reach these members.
 */
#include "battle/in_game_controller.h"

#include <memory>

#include "battle/barricade_defense_alarm_controller.h"
#include "battle/battle_direct_start.h"
#include "battle/gun_controller.h"
#include "battle/hud_paths.h"
#include "battle/mini_game_top_view_container.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_event_listener.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/sign_in.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_result_view.h"
#include "foundation/ports/versus_room.h"
#include "foundation/ports/versus_top_view.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/text/local_string_database.h"
#include "foundation/text/string_database.h"
#include "foundation/startup/battle_scene_load.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/ui/screen_fit.h"
#include "foundation/util/debug.h"
#include "foundation/util/number_format.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"

namespace game {

using hud::SetShown;

namespace {

// Reads the mode afresh on each call, which matters because Initilaize can switch it to Single
// partway through a direct start.
GamePlayMode Mode() { return GameManager::Instance()->gamePlayMode; }

// Assigns the offset rather than adding to it, so applying the same offset twice leaves the anchor
// where one call would. A null anchor is skipped, which lets callers list anchors the scene may
// not have.
void OffsetAnchor(engine::UIAnchor* anchor, engine::Vector2 offset) {
    if (!anchor) return;
    anchor->pixelOffset = offset;
    anchor->Run();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and set-up

void InGameController::Awake() {
    // Zero means "not measured yet", so sizes that are already set are kept. OnResetScreen
    // overwrites them without this test.
    if (defaultWidth == 0) defaultWidth = static_cast<float>(engine::Screen::width());
    if (defaultHeight == 0) defaultHeight = static_cast<float>(engine::Screen::height());

    // The handlers hold this engine pointer instead of a bare this and test it before each call,
    // because the listener on the button keeps the handler beyond the end of Awake.
    engine::Ptr<InGameController> self(this);
    if (moveSpeedButtonDown)
        engine::UIEventListener::Get(moveSpeedButtonDown.get())->onPress = [self](engine::GameObject* button, bool pressed) {
            if (self) self->OnSetMoveSpeedButtonDownKeyPress(button, pressed);
        };
    if (moveSpeedButtonUp)
        engine::UIEventListener::Get(moveSpeedButtonUp.get())->onPress = [self](engine::GameObject* button, bool pressed) {
            if (self) self->OnSetMoveSpeedButtonUpKeyPress(button, pressed);
        };

    // Prefs::init doubles as the sign that start-up has run. When it is false, this block also
    // creates Common::mainUserInfo, which later steps such as TopUpTnt and ReadyPlayerHud
    // dereference without a null test, so it has to finish before Initilaize starts.
    if (!Prefs::init) {
        // The battle scene was opened without the start-up scene: boot what it would have.
        Prefs::Initialize();
        Port<SignIn>::Get().Initialize();
        LocalStringDatabase::Initialize(Common::GetSystemLanguage());
        GameDataBase::GetInstance().LoadData();
        SoundManager::Instance()->InitializeBGM();
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->LoadData();
        Common::mainUserInfo->SetDirectStartStageIndex(80);
        GameManager::Instance()->SetTotalUserCurrentSurvivorsData();
        Port<VersusRoom>::Get().Init();
        BattleDirectStart::ApplyRequestedStage();
    }

    SetShown(noAdBannerBG, true);
    SetShown(debugViewObject, false);
    SetShown(debugJoystickMoveButton, false);

    PlatformToolsManager* device = PlatformToolsManager::Instance();
    // The two branches fit the screen in different ways: this one forces a width fit and moves the
    // top anchors down by 110 and the bottom ones up by 100, while the other leaves the scale to
    // ScreenFit and moves just the top anchors, by 100, on devices flagged for it.
    if (device->isiPhoneXDevice) {
        if (uiRoot) {
            uiRoot->fitWidth = true;
            uiRoot->fitHeight = false;
            // The scale is recomputed after both fit flags are set and before the anchors are run,
            // so the anchors are placed against the new scale.
            uiRoot->UpdateScale();
        }
        for (engine::UIAnchor* anchor : {topAnchor.get(), topLeftAnchor.get(), topRightAnchor.get()})
            OffsetAnchor(anchor, {0, -110});
        for (engine::UIAnchor* anchor : {bottomAnchor.get(), bottomRightAnchor.get()}) OffsetAnchor(anchor, {0, 100});
    } else {
        ScreenFit::Apply(uiRoot, ScreenFit::kTallRatio);
        if (device->isGalaxyResetTopAnchor)
            for (engine::UIAnchor* anchor : {topAnchor.get(), topLeftAnchor.get(), topRightAnchor.get()})
                OffsetAnchor(anchor, {0, -100});
    }

    // Input stays off from here until EndCountdownInput turns it on.
    isGameStart = false;
    SetShown(inGameTNTBuy, false);
    SetShown(systemMessageObject, false);
    // The rest of the set-up has to wait for real time and for frames, which Awake cannot do, so
    // it continues as a coroutine.
    StartCoroutine(Initilaize());
}

engine::Co InGameController::Initilaize() {
    GameManager* manager = GameManager::Instance();
    // The infinite magazine state lives on GameManager and not on this controller, so a new scene
    // does not clear it by itself. OnGameStart repeats the same reset.
    manager->isGetInfinitiMagazine = false;
    manager->infinitiMagazineCurrentTime = 0;
    for (auto& sign : infinitiMagazine) SetShown(sign, false);
    for (auto* page : {tutorialButton.get(), stageTutorial_1.get(), stageTutorial_2.get(), weaponChangeTutorial.get(),
                       tntTutorial.get()})
        SetShown(page, false);
    isMultiPauseLeaveRoom = false;
    // The loading panel stays up while the level is built and is taken down on the way into
    // OnGameStart. The early exits below return before that point, so the panel remains on screen
    // and isGameStart remains false.
    SetShown(loadingTopPanel, true);
    if (startGroupLabel) SetShown(&startGroupLabel->gameObject(), false);
    if (joystickController) joystickController->SetEnabled(true);
    isMultiGameEnd = false;

    SoundManager* sound = SoundManager::Instance();
    // Music that is already playing is left to run on, so a restart does not begin the track
    // again. MoveLobby is where it is stopped.
    if (!sound->IsPlayBGM()) sound->PlayBGM(BGMSound::bgm_ingame);

    if (playerController) playerController->Initialize();

    VersusRoom& room = Port<VersusRoom>::Get();
    engine::Ptr<InGameController> self(this);
    // Both disconnect callbacks are set in every mode, whereas the packet receivers below are
    // registered for Multi alone. They are stored in the room, which is reached through a port and
    // not owned by this controller, hence the test of self before each call.
    room._OnDisconnectedRival = [self](std::string id) {
        if (self) self->OnDisconnectedRival(std::move(id));
    };
    room._OnDisconnected = [self]() {
        if (self) self->OnDisconnected();
    };
    const GamePlayMode mode = Mode();
    if (mode == GamePlayMode::Multi) {
        using Handler = void (InGameController::*)(std::string);
        // Each packet type is paired with a member function, and the loop wraps every pair in the
        // same guarded lambda. To receive a new packet type, add a row here with a handler that
        // takes the packet as a string.
        const std::pair<PacketHeader, Handler> receivers[] = {
            {PacketHeader::BossHit, &InGameController::OnRecvHitBoss},
            {PacketHeader::PlayerHit, &InGameController::OnRecvPlayerHit},
            {PacketHeader::PlayerScore, &InGameController::OnRecvPlayerScore},
            {PacketHeader::EndGame, &InGameController::OnRecvEndGame},
            {PacketHeader::EmoticonChat, &InGameController::OnRecvEmoticonChat},
        };
        // The lambda copies the handler pointer, because the table is a local array that is gone
        // once this coroutine finishes, while packets arrive later.
        for (const auto& [header, handler] : receivers)
            room.SetEventRecvFunction(header, [self, handler](std::string packet) {
                if (self) (self.get()->*handler)(std::move(packet));
            });
    }

    SetShown(multiZombieCountGageObject, mode == GamePlayMode::Multi);
    SetShown(zombieCountGageObject, mode != GamePlayMode::Multi);

    GameDataBase& data = GameDataBase::GetInstance();
    // With no stage chosen beforehand, the stage is looked up by comparing the scene controller's
    // object name with each record's stagePrefName. A match is copied into a new shared StageData,
    // and the loop stops at the first one. If nothing matches, nowStageData stays null and the
    // next check ends the set-up.
    if (!Common::nowStageData) {
        // Direct start: the stage is the one whose level template the scene's controller names.
        stageController = engine::FindObjectOfType<StageController>();
        // The direct start forces Single, so every later call to Mode() in this coroutine sees
        // that value.
        manager->gamePlayMode = GamePlayMode::Single;
        if (stageController) {
            for (const auto& [key, stage] : data.stageDatase) {
                if (stage.stagePrefName == stageController->gameObject().name()) {
                    Common::nowStageData = std::make_shared<StageData>(stage);
                    break;
                }
            }
        }
        if (Common::mainUserInfo) Common::mainUserInfo->SetDirectStartStageIndex(80);
    }
    if (!Common::nowStageData) {
        Debug::LogError("Not found stage level data.");
        co_await engine::NextFrame();
        co_return;
    }

    // The prefab path is the fixed folder plus the stage's stagePrefName, so a stage record and
    // its level prefab have to share that name exactly.
    auto* levelTemplate =
        Common::ResourceLoad<engine::GameObject>("Prefabs/StageLevelData/" + Common::nowStageData->stagePrefName);
    if (!levelTemplate) {
        Debug::LogError("Not found stage level data.");
        co_await engine::NextFrame();
        co_return;
    }
    engine::GameObject* level = engine::Instantiate(levelTemplate);
    // The controller placed in the scene was needed for its name in the lookup above. It is
    // destroyed once the loaded level exists, so that the level's own controller takes over;
    // stageController must be reassigned straight after, since other methods go through it.
    if (stageController) engine::Destroy(&stageController->gameObject());
    stageController = level->GetComponent<StageController>();
    if (!stageController) {
        Debug::LogError("Not found stage level data.");
        co_await engine::NextFrame();
        co_return;
    }
    // Init comes before RefreshGauge below, which reads zombieCreateCount from this controller to
    // fill the gauge.
    stageController->Init(*Common::nowStageData);
    // The barricade's alarm comes with the stage's level when the scene names none of its own.
    if (!barricadeDefenseAlarmController)
        barricadeDefenseAlarmController = level->GetComponentInChildren<BarricadeDefenseAlarmController>(true);

    // The label is tested first because the address of its game object cannot be taken through a
    // null pointer; SetShown then accepts the null.
    SetShown(zombieCountInfiniti.get() ? &zombieCountInfiniti->gameObject() : nullptr, Mode() == GamePlayMode::Infiniti);
    isShoot = false;
    isSiperFired = false;
    if (playerController) UpdateHp(playerController->currentHp, true, false);
    RefreshGauge();
    // The weapon index comes from GameManager, so it outlives this scene. MoveLobby sets it to 0,
    // while RestartGame and NextStage leave it alone.
    SelectWeapon(manager->gameEquipGunIndex);

    tntRemainCount = Common::mainUserInfo->currentTNTCount;
    if (tntLabel) tntLabel->SetText(std::to_string(tntRemainCount));
    if (tntButton) tntButton->SetIsEnabled(true);

    totalScore = totalKill = totalHeadShotKill = totalComboCount = 0;
    if (scoreLabel) scoreLabel->SetText("0");

    ShowSlotIcons();
    // Runs after SelectWeapon, since the choice of aim marks depends on the gun in hand.
    ShowAimMarksForGunInHand();

    // A real-time wait still elapses when the time scale is 0, which a previous dialog or pause
    // may have left behind. OnGameStart sets the scale back to 1 further on.
    co_await engine::WaitForSecondsRealtime(0.1f);

    if (joystickController) joystickController->SetEnabled(false);
    // The camera is fetched after the wait and used as a raw pointer down to the last step before
    // the final frame wait. Adding a co_await in between would let the object go away while the
    // pointer is still in use.
    PlayerCameraController* camera = playerController ? playerController->playerCameraController.get() : nullptr;
    if (camera) cameraTurnSpeed = camera->m_TurnSpeed;

    // All three branches reach OnGameStart. They differ in which top view is shown and in what its
    // end callback calls.
    switch (Mode()) {
        case GamePlayMode::Multi:
            Port<VersusAiRival>::Get();
            SetShown(loadingTopPanel, false);
            if (multiTopViewContainer) SetShown(&multiTopViewContainer->gameObject(), false);
            OnGameStart();
            if (multiTopViewContainer) {
                SetShown(&multiTopViewContainer->gameObject(), true);
                // The callback is handed over in the same pass that starts the countdown, so it is
                // in place well before GameStartCount calls StartTimmer after its 2.5 second wait.
                multiTopViewContainer->Init([self](bool isSuccess, bool isResiveData) {
                    if (self) self->EndMulti(isSuccess, isResiveData);
                });
            }
            break;
        case GamePlayMode::Mini:
            if (miniGameTopViewContainer) {
                SetShown(&miniGameTopViewContainer->gameObject(), true);
                miniGameTopViewContainer->Init([self]() {
                    if (self) self->EndMiniGame();
                });
            }
            OnGameStart();
            break;
        default:
            SetShown(loadingTopPanel, false);
            if (multiTopViewContainer) SetShown(&multiTopViewContainer->gameObject(), false);
            if (miniGameTopViewContainer) SetShown(&miniGameTopViewContainer->gameObject(), false);
            OnGameStart();
            break;
    }

    if (camera && moveSpeedSlider) {
        // Maps a turn speed between maxMoveSpeed - 2 and maxMoveSpeed onto the slider's 0 to 1. At
        // the maximum the difference is 0, giving 20 / 20 = 1; one below it gives (-10 + 20) / 20
        // = 0.5; two below gives 0.
        const float value = ((camera->maxMoveSpeed - camera->m_TurnSpeed) * -10 + 20) / 20;
        moveSpeedSlider->SetValue(value);
        // Reads the value back from the slider instead of keeping the computed one, so the stored
        // number is the one the slider actually holds.
        moveSpeedSliderValue = moveSpeedSlider->value();
        // The label shows ten times the turn speed as a whole number, so a speed of 1.5 is
        // displayed as 15.
        hud::SetChildText(&moveSpeedSlider->gameObject(), "Thumb/Label",
                          NumberFormat::Format(camera->m_TurnSpeed * 10, "#,##0"));
    }
    if (hud::IsShown(debugJoystickMoveButton)) FillDebugJoystickPanel();

    // Taken at the end of the set-up, after OnGameStart and the slider have run, so it records the
    // turn speed the camera has at that point.
    if (camera) joystickTurnSpeed = camera->m_TurnSpeed;
    co_await engine::NextFrame();
}

// Puts the HUD, the score and the run flags into their starting state, then leaves the rest to
// GameStartCount. Input and stick stay dead until that coroutine finishes its wait.
void InGameController::OnGameStart() {
    GameManager* manager = GameManager::Instance();
    // Allows OnApplicationPause to open the exit dialog; while this is false, it returns before
    // doing so outside Multi.
    isApplicationPause = true;
    // The time scale is global and a pause or dialog may have left it at 0, which would freeze the
    // new battle.
    engine::Time::SetTimeScale(1);
    // The price is set before TopUpTnt, which ends in ShowInGameTntPrice and may print it.
    manager->totalInGameTNTBuyPrice = GameDataBase::GetInstance().inGameTNTBuyPrice;
    SetShown(systemMessageObject, false);
    OnTntWarringlarmUI(false);
    manager->isGetInfinitiMagazine = false;
    manager->infinitiMagazineCurrentTime = 0;
    for (auto& sign : infinitiMagazine) SetShown(sign, false);
    HideResultPanels();

    // The stick is visible during the countdown but does not respond. SetStickShown switches the
    // object and SetStickLive the component, so the two states are independent.
    SetStickShown(true);
    SetStickLive(false);
    SetShown(debugWeaponSelect, false);

    isGameStart = isShoot = isSiperFired = false;
    totalScore = totalKill = totalHeadShotKill = totalComboCount = 0;
    if (scoreLabel) scoreLabel->SetText("0");

    TopUpTnt();
    SetShown(loadingTopPanel, false);

    if (Mode() == GamePlayMode::Mini && miniGameTopViewContainer) {
        SetShown(&miniGameTopViewContainer->gameObject(), true);
        engine::Ptr<InGameController> self(this);
        miniGameTopViewContainer->Init([self]() {
            if (self) self->EndMiniGame();
        });
    }

    // Ends the block that OnGameRestart put on the exit dialog in OnApplicationPause.
    isPauseRestart = false;
    ResetAlretArrow();
    StartCoroutine(GameStartCount());
    ResetWeaponSlots();
    HideTutorialCircles();
}

// The start's banner: the stage number (with its "turn" caption) or "READY".
void InGameController::ShowStartCountdown(const std::string& text, bool showTurn) {
    SoundManager::Instance()->PlaySFX("std_ingame_start");
    if (!startGroupLabel) return;
    engine::GameObject* label = &startGroupLabel->gameObject();
    startGroupLabel->SetText(text);
    // The same text goes to the label and to its "TextBG" child, so the two have to be changed
    // together.
    hud::SetChildText(label, "TextBG", text);
    hud::SetChildShown(label, "TurnLabel", showTurn);
    SetShown(label, true);
    UIHelper::ResetForwardTweener(label, false);
}

// The player's start and the HUD's hit points, magazines and TNT count as a battle (re)starts.
void InGameController::ReadyPlayerHud() {
    if (playerController) {
        playerController->OnGameStart();
        UpdateHp(playerController->currentHp, true, false);
    }
    // Each filled slot shows a full magazine, because the gun's bulletCount is passed for both
    // numbers. Empty slots are skipped and keep whatever they displayed.
    if (GunController* gun = playerController ? playerController->gunController.get() : nullptr)
        for (int slot = 0; slot < 2; ++slot)
            if (gun->HasWeapon(slot)) {
                const int count = gun->userCurrentWeapon[slot]->bulletCount;
                UpdateWeaponBulletCount(slot, count, count);
            }
    tntRemainCount = Common::mainUserInfo->currentTNTCount;
    if (tntLabel) tntLabel->SetText(std::to_string(tntRemainCount));
}

// Shows the banner, waits, then starts the stage and hands over control. The wait runs in real
// time, so pausing does not hold it back: the countdown can end underneath an open pause panel,
// and EndCountdownInput covers that case.
engine::Co InGameController::GameStartCount() {
    StartCountdownInput();
    const bool single = Mode() == GamePlayMode::Single;
    // Stage indices start at 0 and the banner counts from 1, so index 0 is shown as "1". Other
    // modes, or a missing stage record, show "READY", and the turn caption appears in Single
    // alone.
    ShowStartCountdown(single && Common::nowStageData ? std::to_string(Common::nowStageData->index + 1) : "READY", single);
    ReadyPlayerHud();
    RefreshGauge();

    co_await engine::WaitForSecondsRealtime(2.5f);

    // The stage starts before input goes live, so the player cannot act on a stage that is not
    // running yet.
    if (stageController) stageController->GameStart();
    if (startGroupLabel) SetShown(&startGroupLabel->gameObject(), false);
    // Has to follow the wait, because it clears isCountingDown_, which the closing of the pause
    // panel and of the exit dialog reads to decide whether input may resume.
    EndCountdownInput();
    SetStickLive(true);
    if (tntButton) tntButton->SetIsEnabled(true);

    if (Mode() == GamePlayMode::Multi) {
        // The timers start here and not in Init, so the countdown does not use up match time.
        if (multiTopViewContainer) multiTopViewContainer->StartTimmer();
        VersusAiRival& ai = Port<VersusAiRival>::Get();
        if (ai.isMultiAIStart) ai.isAiShotShort = true;
    } else if (Mode() == GamePlayMode::Mini && miniGameTopViewContainer) {
        miniGameTopViewContainer->StartTimmer();
    }
    RunTutorialGate();
    StartAlarm();
}

// ---------------------------------------------------------------------------------------------
// Shared steps of the start and the continue

void InGameController::StartCountdownInput() {
    // Kept apart from isGameStart because that flag is also false during a pause. This one tells a
    // closing panel whether the countdown is still running.
    isCountingDown_ = true;
    isGameStart = false;
}

// Input goes live at the countdown's end unless a pause or the exit dialog is open over it: their
// closing hands it over then.
void InGameController::EndCountdownInput() {
    // Pausing at 1 second and closing at 2 leaves input off until this runs at 2.5 seconds.
    // Pausing at 1 and closing at 4 makes isGameStart false here, and OnCloseSettingButton then
    // sets it to true, since the countdown is over.
    isCountingDown_ = false;
    isGameStart = !IsShowing(pauseObject) && !exitDialogObject;
}

// Makes sure a battle starts with at least one TNT: a count of 0 becomes 1 and is saved to the
// user data at once, while a count of 3 is left as it is and nothing is written. The purchase
// offer is refreshed last, so it sees the raised count and hides.
void InGameController::TopUpTnt() {
    UserInfo& user = *Common::mainUserInfo;
    if (user.currentTNTCount <= 0) {
        user.currentTNTCount = 1;
        user.SaveData();
    }
    tntRemainCount = user.currentTNTCount;
    if (tntLabel) tntLabel->SetText(std::to_string(tntRemainCount));
    ShowInGameTntPrice();
}

// The offer appears when the user has no TNT left. The price text is written in that case alone,
// so a hidden offer can hold an old price until it is shown again.
void InGameController::ShowInGameTntPrice() {
    const bool none = Common::mainUserInfo->currentTNTCount <= 0;
    if (none && inGameTNTBuyPrice)
        inGameTNTBuyPrice->SetText(VxUtil::FormatComma(GameManager::Instance()->totalInGameTNTBuyPrice));
    SetShown(inGameTNTBuy, none);
}

// Undoes any tint or running animation left on the weapon slots. Missing slots and missing
// children are skipped, so a slot with fewer parts still gets the rest reset.
void InGameController::ResetWeaponSlots() {
    const engine::Color white = VxUtil::ColorPercentFromBinary(255, 255, 255, 200);
    const engine::Color grey = VxUtil::ColorPercentFromBinary(124, 124, 124, 200);
    for (auto& slot : weapon) {
        engine::GameObject* root = slot.get();
        if (!root) continue;
        for (const char* path : {"IconGroup/RemainBullet/RemainBulletLabel", "IconGroup/RemainBullet/TotalBulletLabel",
                                 "IconGroup/RemainBullet/Slash"})
            if (engine::UILabel* label = hud::ChildLabel(root, path)) label->SetColor(engine::Color::white());
        // The group's tweener is stopped before the icon and gauge colours are set, so a running
        // animation does not write over them.
        UIHelper::ResetStopTweener(hud::Child(root, "IconGroup"), false);
        if (engine::UISprite* icon = hud::ChildSprite(root, "IconGroup/Icon")) icon->SetColor(white);
        if (engine::UISprite* gage = hud::ChildSprite(root, "IconGroup/Gage")) gage->SetColor(white);
        if (engine::UISprite* gageBg = hud::ChildSprite(root, "IconGroup/GageBG")) gageBg->SetColor(grey);
    }
}

// A missing tutorialButton makes each lookup return null, which SetShown ignores.
void InGameController::HideTutorialCircles() {
    for (const char* child : {"ChangeWeaponCircle", "ReloadWeaponCircle", "FireButtonCircle", "TNTButtonCircle", "PushFire"})
        hud::SetChildShown(tutorialButton, child, false);
}

void InGameController::ShowAimMarksForGunInHand() {
    // Without a gun, GunInHand returns GunType::Size, which is not Sniper, so the ordinary aim
    // mark is shown and the scope stays hidden.
    const bool sniper = GunInHand() == GunType::Sniper;
    SetShown(aimPointSR, sniper);
    SetShown(srScope, sniper);
    SetShown(aimPointAR, !sniper);
}

// Builds the sprite name from the weapon's prefab name plus "Thum", so the atlas needs a sprite
// with exactly that name for each weapon. Slots without a weapon keep their current icon.
void InGameController::ShowSlotIcons() {
    GunController* gun = playerController ? playerController->gunController.get() : nullptr;
    if (!gun) return;
    for (int slot = 0; slot < 2; ++slot) {
        if (!gun->HasWeapon(slot)) continue;
        if (engine::UISprite* icon = hud::ChildSprite(weapon[slot], "IconGroup/Icon"))
            icon->SetSpriteName(gun->userCurrentWeapon[slot]->prefab + "Thum");
    }
}

// Hides or shows the whole stick object. The component's enabled state is separate and belongs to
// SetStickLive.
void InGameController::SetStickShown(bool shown) {
    if (joystickController) SetShown(&joystickController->gameObject(), shown);
}

void InGameController::SetStickLive(bool live) {
    if (joystickController) joystickController->SetEnabled(live);
}

void InGameController::HideResultPanels() {
    SetShown(stageSuccessResult, false);
    SetShown(miniGameSuccessResult, false);
    SetShown(stageFailResult, false);
}

// In Multi the gauge is set to a full boss, with the same value as current and maximum. Otherwise
// it shows the stage's created count against the stage's total, and does nothing until both the
// controller and the stage record exist.
void InGameController::RefreshGauge() {
    if (Mode() == GamePlayMode::Multi) {
        const int bossHp = GameDataBase::GetInstance().multiBossHP;
        UpdateBossHP(bossHp, bossHp);
    } else if (stageController && Common::nowStageData) {
        UpdateEnemyCount(stageController->zombieCreateCount, Common::nowStageData->zombieCount);
    }
}

// The coroutine is started on the alarm itself and not on this controller, so it belongs to the
// alarm's object. That is why the object has to be active in the hierarchy, parents included,
// before it is started.
void InGameController::StartAlarm() {
    if (BarricadeDefenseAlarmController* alarm = barricadeDefenseAlarmController.get())
        if (alarm->gameObject().activeInHierarchy()) alarm->StartCoroutine(alarm->StartAlarm());
}

// Looks at the object's own flag, so a panel under an inactive parent still counts as showing. A
// missing object counts as hidden.
bool InGameController::IsShowing(const engine::Ptr<engine::GameObject>& object) const { return hud::IsShown(object.get()); }

bool InGameController::IsWinPanelShowing() const { return IsShowing(stageSuccessResult) || IsShowing(miniGameSuccessResult); }

bool InGameController::IsAnyResultPanelShowing() const { return IsWinPanelShowing() || IsShowing(stageFailResult); }

// The container is a component and not an object, so it is tested for null before its object is
// reached, which keeps it out of IsShowing.
bool InGameController::IsMultiResultShowing() const {
    return multiResultContainer && multiResultContainer->gameObject().activeSelf();
}

// GunType::Size stands for "no gun", so callers can compare the result with a real type without a
// separate null check.
GunType InGameController::GunInHand() const {
    GunController* gun = playerController ? playerController->gunController.get() : nullptr;
    return gun ? gun->equipGunType : GunType::Size;
}

// ---------------------------------------------------------------------------------------------
// Pause and exit

void InGameController::OnSettingButton() {
    // The tutorial pages block the settings button, because closing the pause panel afterwards
    // would touch the time scale and input while a page is still open.
    if (IsShowing(stageTutorial_1) || IsShowing(stageTutorial_2)) return;
    // Outside Multi the game is really stopped: the reload sound is paused, input is switched off
    // and the time scale goes to 0. A match against a rival cannot be frozen from one side, so
    // Multi gets just the exit question and play goes on behind it.
    if (Mode() != GamePlayMode::Multi) {
        GunController* gun = playerController ? playerController->gunController.get() : nullptr;
        // The reload sound is paused by name, and OnCloseSettingButton resumes it the same way, so
        // both have to look up the same weapon. If no reload is running, there is nothing to
        // pause.
        if (gun && gun->isWeaponReload)
            if (const WeaponData* inHand = gun->GetEquipWeaponData())
                SoundManager::Instance()->WeaponPauseSFX(inHand->reloadSoundName);
        if (pauseObject) {
            SetShown(pauseObject, true);
            UIHelper::ResetForwardTweener(pauseObject, false);
        }
        isGameStart = false;
        if (!IsWinPanelShowing()) SetStickShown(false);
        engine::Time::SetTimeScale(0);
        return;
    }
    if (IsMultiResultShowing()) return;
    SetStickShown(false);
    // The answers arrive by method name, so both strings have to match names registered in
    // Describe. Renaming a handler without its registration and this string would leave the dialog
    // without an effect.
    PopupDialogController::Create(StringDatabase::GetString("UI_DialogTitleExit"),
                                  StringDatabase::GetString("UI_EndGameGoToLobby"), PopupType::MB_OKCancle,
                                  &gameObject(), "OnMultiExitButtonConfirm", "OnMultiExitButtonCancel", "", false, "");
}

// Undoes OnSettingButton. Time stays stopped if the first tutorial page is still open, and input
// comes back just when the countdown has finished; otherwise EndCountdownInput turns it on later.
void InGameController::OnCloseSettingButton() {
    SetShown(pauseObject, false);
    if (!IsShowing(stageTutorial_1)) engine::Time::SetTimeScale(1);
    isGameStart = !isCountingDown_;
    // The panel was hidden above, so in practice the stick returns unless a win panel or the first
    // tutorial page is in front.
    if (!IsWinPanelShowing() && !IsShowing(pauseObject) && !IsShowing(stageTutorial_1)) SetStickShown(true);
    GunController* gun = playerController ? playerController->gunController.get() : nullptr;
    if (gun && gun->isWeaponReload)
        if (const WeaponData* inHand = gun->GetEquipWeaponData())
            SoundManager::Instance()->WeaponResumeSFX(inHand->reloadSoundName);
}

void InGameController::OnExitButton() {
    // One dialog at a time: both the button and OnApplicationPause come through here, and a second
    // call while the dialog is open must not stack another.
    if (exitDialogObject) return;
    isGameStart = false;
    if (!IsWinPanelShowing() && !IsMultiResultShowing()) SetStickShown(false);
    // The dialog is remembered so that EndCountdownInput can tell it is open. Both answers have to
    // clear the pointer, or the exit button would stop responding.
    exitDialogObject = PopupDialogController::Create(
        StringDatabase::GetString("UI_DialogTitleExit"), StringDatabase::GetString("UI_EndGameGoToLobby"),
        PopupType::MB_OKCancle, &gameObject(), "OnExitButtonConfirm", "OnExitButtonCancel", "", false, "");
    engine::Time::SetTimeScale(0);
}

void InGameController::OnExitButtonConfirm() {
    // Time is released before the scene changes, because the scale is global and the lobby would
    // otherwise inherit 0.
    engine::Time::SetTimeScale(1);
    exitDialogObject = nullptr;
    SetShown(loadingTopPanel, true);
    StartCoroutine(MoveLobby());
}

void InGameController::OnExitButtonCancel() {
    exitDialogObject = nullptr;
    // Play resumes when the dialog was the last thing holding it. If a pause or result panel is
    // still open beneath, time, input and stick stay as they are, and closing the pause panel
    // restores them later.
    if (!IsAnyResultPanelShowing() && !IsShowing(pauseObject)) {
        engine::Time::SetTimeScale(1);
        isGameStart = !isCountingDown_;
        SetStickShown(true);
    }
    GameManager::Instance()->jumpSelectedLobbyMenuType = SelectedLobbyType::Size;
}

// ---------------------------------------------------------------------------------------------
// Scene changes

engine::Co InGameController::MoveLobby() {
    // Callers may have shown the loading panel already, as OnExitButtonConfirm does, but
    // GoMoveLobby does not, so it is ensured here.
    if (!IsShowing(loadingTopPanel)) SetShown(loadingTopPanel, true);
    // A match against the AI rival skips leaving the room; in a match with a real rival the room
    // is left before the scene goes away.
    if (Mode() == GamePlayMode::Multi && !Port<VersusAiRival>::Get().isMultiAIStart)
        Port<VersusRoom>::Get().LeaveRoom(false);
    GameManager::Instance()->gameEquipGunIndex = 0;
    SoundManager::Instance()->StopBGM();
    GoToMainLoby();
    co_await engine::WaitForSecondsRealtime(0.1f);
}

// Scene controls call plain methods by name, so this wrapper exists to start the coroutine for
// them.
void InGameController::GoMoveLobby() { StartCoroutine(MoveLobby()); }

void InGameController::GoToMainLoby() { engine::SceneManager::LoadScene("Lobby"); }

// The stage record is taken by value, so it lives in the coroutine's own frame. Callers pass a
// record from shared data that may be replaced while the load is still waiting.
engine::Co InGameController::ChangeScene(StageData stageData) {
    SetShown(loadingTopPanel, true);
    co_await LoadBattleScene(std::move(stageData));
}

// Restarts from the pause panel or from a result panel. The panel case first has to undo the
// pause, then both paths reset the gun, camera and stage before the whole scene is loaded again.
void InGameController::OnGameRestart() {
    PlayerCameraController* camera = playerController ? playerController->playerCameraController.get() : nullptr;
    if (IsShowing(pauseObject)) {
        // Keeps OnApplicationPause from opening the exit dialog while the scene is being replaced.
        isPauseRestart = true;
        engine::Time::SetTimeScale(1);
        SetShown(pauseObject, false);
        if (camera) camera->EndGame();
    }
    if (playerController && playerController->gunController) playerController->gunController->ResetRemainBulletCount();
    if (camera) camera->OnReset();
    if (stageController && Common::nowStageData) stageController->Init(*Common::nowStageData);
    RestartGame();
}

void InGameController::RestartGame() {
    Debug::Log("RestartGame");
    if (IsShowing(loadingTopPanel)) SetShown(loadingTopPanel, false);
    // Without a stage record there is nothing to reload, and the current scene stays.
    if (Common::nowStageData) StartCoroutine(ChangeScene(*Common::nowStageData));
}

void InGameController::OnNextStage() {
    NextStage();
    Debug::Log("OnNextStage");
}

void InGameController::NextStage() {
    Debug::Log("NextStage");
    if (IsShowing(loadingTopPanel)) SetShown(loadingTopPanel, false);
    if (!Common::nowStageData) return;
    // The next stage is the one with the following index, so from index 4 it looks for 5. If the
    // lookup returns null, as a lookup past the last stage would, no scene change starts.
    if (const StageData* next = GameDataBase::GetInstance().GetStageData(Common::nowStageData->index + 1))
        StartCoroutine(ChangeScene(*next));
}

// ---------------------------------------------------------------------------------------------
// Application pause, focus and screen changes

void InGameController::OnApplicationPause(bool paused) {
    // Acts when the application goes to the background; coming back needs nothing here.
    if (!paused) return;
    if (Mode() == GamePlayMode::Multi) {
        // A match is left once. Later pauses return here, so the room is not left again and the
        // disconnect handling is not repeated.
        if (isMultiPauseLeaveRoom) return;
        if (multiTopViewContainer) multiTopViewContainer->PauseTimmer();
        // Marks the match as over and removes the boss and the barricade before leaving the room.
        // Nothing here restores them on return, so going to the background ends a Multi match for
        // good.
        isMultiGameEnd = true;
        if (stageController) {
            stageController->DestroyBoss();
            stageController->DestroyBarricade();
        }
        isGameStart = false;
        isMultiPauseLeaveRoom = true;
        Port<VersusRoom>::Get().LeaveRoom(true);
        // OnDisconnected is called directly so that the player sees an outcome; if a result is
        // already on screen, it must not be replaced.
        if (!IsMultiResultShowing()) OnDisconnected();
        return;
    }
    // The checks down to OnExitButton ask whether something else already holds the screen, such as
    // a restart, another dialog, the shop, a tutorial page or a result. The exit dialog opens when
    // none of them does.
    if (isPauseRestart || !isApplicationPause) return;
    if (engine::FindObjectOfType<PopupDialogController>()) return;
    // The shop is recognised by its object name, so renaming its prefab would let the exit dialog
    // open on top of it.
    if (engine::GameObject::Find("ChargeShopContainer(Clone)")) return;
    for (auto* page : {stageTutorial_1.get(), stageTutorial_2.get(), weaponChangeTutorial.get(), tntTutorial.get()})
        if (hud::IsShown(page)) return;
    if (IsAnyResultPanelShowing()) return;
    OnExitButton();
}

void InGameController::OnApplicationFocus(bool hasFocus) {
    // Foldable devices can come back with a different screen size, so the layout is measured again
    // on regaining focus.
    if (hasFocus && PlatformToolsManager::Instance()->isGalaxyfoldable) OnResetScreen();
}

// Measures the screen again, rescales the root and then resets the anchors beneath it, in that
// order, because the anchors depend on the new scale.
void InGameController::OnResetScreen() {
    defaultWidth = static_cast<float>(engine::Screen::width());
    defaultHeight = static_cast<float>(engine::Screen::height());
    ScreenFit::Apply(uiRoot, ScreenFit::kFoldableTallRatio);
    if (uiRoot) VxUtil::ResetUiAnchors(&uiRoot->gameObject());
}

// ---------------------------------------------------------------------------------------------
// End events

void InGameController::GameOver() {
    // In Multi the outcome is not decided locally: the end is sent through SendEndGame, and the
    // local latch is left untouched.
    if (Mode() == GamePlayMode::Multi) {
        SendEndGame(false);
        return;
    }
    // The panel checks alone would not be enough, because Result runs as a coroutine and its panel
    // may appear later. The latch closes that gap: if the last enemy and the player fall in the
    // same frame, the first call wins and the second returns.
    if (IsWinPanelShowing() || IsShowing(stageFailResult) || resultLatched_) return;
    resultLatched_ = true;
    StartCoroutine(Result(false));
}

// Mirrors GameOver with a win as the outcome. Both test and set the same latch, so they have to be
// changed together.
void InGameController::GameClear() {
    if (Mode() == GamePlayMode::Multi) {
        SendEndGame(true);
        return;
    }
    if (IsWinPanelShowing() || IsShowing(stageFailResult) || resultLatched_) return;
    resultLatched_ = true;
    StartCoroutine(Result(true));
}

// Called by the mini game's top view when it ends. The latch is shared with GameOver, so a loss
// already under way is not turned into a win. The mini game's objects are destroyed before the
// result starts, and the result passed on is a success.
void InGameController::EndMiniGame() {
    if (resultLatched_) return;
    resultLatched_ = true;
    if (stageController) stageController->DestroyMiniGame();
    StartCoroutine(Result(true));
}

// ---------------------------------------------------------------------------------------------

void InGameController::Describe(engine::TypeInfo<InGameController>& t) {
    // The strings are the contract with the scene data and with dialogs that answer by name, so a
    // member can be renamed in C++ while its string has to stay the same.
    t.Field("barricadeDefenseAlarmController", &InGameController::barricadeDefenseAlarmController)
        .Field("debugJoystickMoveButton", &InGameController::debugJoystickMoveButton)
        .Field("debugWeaponSelect", &InGameController::debugWeaponSelect)
        .Field("uiRoot", &InGameController::uiRoot)
        .Field("uiCamera", &InGameController::uiCamera)
        .Field("arrowObjectUIGroup", &InGameController::arrowObjectUIGroup)
        .Field("arrowObjects", &InGameController::arrowObjects)
        .Field("topAnchor", &InGameController::topAnchor)
        .Field("topLeftAnchor", &InGameController::topLeftAnchor)
        .Field("topRightAnchor", &InGameController::topRightAnchor)
        .Field("bottomAnchor", &InGameController::bottomAnchor)
        .Field("bottomRightAnchor", &InGameController::bottomRightAnchor)
        .Field("centerAnchor", &InGameController::centerAnchor)
        .Field("loadingTopPanel", &InGameController::loadingTopPanel)
        .Field("stageSuccessResult", &InGameController::stageSuccessResult)
        .Field("miniGameSuccessResult", &InGameController::miniGameSuccessResult)
        .Field("stageFailResult", &InGameController::stageFailResult)
        .Field("pauseObject", &InGameController::pauseObject)
        .Field("joystickController", &InGameController::joystickController)
        .Field("playerController", &InGameController::playerController)
        .Field("stageController", &InGameController::stageController)
        .Field("multiTopViewContainer", &InGameController::multiTopViewContainer)
        .Field("multiResultContainer", &InGameController::multiResultContainer)
        .Field("miniGameTopViewContainer", &InGameController::miniGameTopViewContainer)
        .Field("startGroupLabel", &InGameController::startGroupLabel)
        .Field("aimPointSR", &InGameController::aimPointSR)
        .Field("aimPointAR", &InGameController::aimPointAR)
        .Field("warringUI", &InGameController::warringUI)
        .Field("scoreEffect", &InGameController::scoreEffect)
        .Field("scoreSurvivorEffect", &InGameController::scoreSurvivorEffect)
        .Field("comboObject", &InGameController::comboObject)
        .Field("srScope", &InGameController::srScope)
        .Field("aimPointSR_Display_Cross", &InGameController::aimPointSR_Display_Cross)
        .Field("tntButton", &InGameController::tntButton)
        .Field("settingButton", &InGameController::settingButton)
        .Field("zombieBlood", &InGameController::zombieBlood)
        .Field("debugView", &InGameController::debugView)
        .Field("debugViewObject", &InGameController::debugViewObject)
        .Field("hpLabel", &InGameController::hpLabel)
        .Field("tntLabel", &InGameController::tntLabel)
        .Field("scoreLabel", &InGameController::scoreLabel)
        .Field("zombieCountGageObject", &InGameController::zombieCountGageObject)
        .Field("zombieCountGage", &InGameController::zombieCountGage)
        .Field("zombieCountGageEdge", &InGameController::zombieCountGageEdge)
        .Field("zombieCountInfiniti", &InGameController::zombieCountInfiniti)
        .Field("multiZombieCountGageObject", &InGameController::multiZombieCountGageObject)
        .Field("multiZombieCountGage", &InGameController::multiZombieCountGage)
        .Field("multiZombieCountGageEdge", &InGameController::multiZombieCountGageEdge)
        .Field("weapon", &InGameController::weapon)
        .Field("infinitiMagazine", &InGameController::infinitiMagazine)
        .Field("infinitiMagazineLabel", &InGameController::infinitiMagazineLabel)
        .Field("gunRemainBulletGage", &InGameController::gunRemainBulletGage)
        .Field("bonusInfinitiMagazineEffect", &InGameController::bonusInfinitiMagazineEffect)
        .Field("bonusHPEffect", &InGameController::bonusHPEffect)
        .Field("bonusGoldEffect", &InGameController::bonusGoldEffect)
        .Field("unLockItemAlarmObject", &InGameController::unLockItemAlarmObject)
        .Field("tntWarnigAlarmUI", &InGameController::tntWarnigAlarmUI)
        .Field("moveSpeedSlider", &InGameController::moveSpeedSlider)
        .Field("gameButton", &InGameController::gameButton)
        .Field("tutorialButton", &InGameController::tutorialButton)
        .Field("stageTutorial_1", &InGameController::stageTutorial_1)
        .Field("stageTutorial_2", &InGameController::stageTutorial_2)
        .Field("weaponChangeTutorial", &InGameController::weaponChangeTutorial)
        .Field("tntTutorial", &InGameController::tntTutorial)
        .Field("noAdBannerBG", &InGameController::noAdBannerBG)
        .Field("inGameTNTBuy", &InGameController::inGameTNTBuy)
        .Field("systemMessageObject", &InGameController::systemMessageObject)
        .Field("inGameTNTBuyPrice", &InGameController::inGameTNTBuyPrice)
        .Field("continuePriceLabel", &InGameController::continuePriceLabel)
        .Field("moveSpeedButtonDown", &InGameController::moveSpeedButtonDown)
        .Field("moveSpeedButtonUp", &InGameController::moveSpeedButtonUp)
        .Field("stageADBonusButton", &InGameController::stageADBonusButton)
        .Field("modeADBonusButton", &InGameController::modeADBonusButton)
        .Field("bonusReward", &InGameController::bonusReward)
        .Field("bonusRewardItem", &InGameController::bonusRewardItem)
        .Field("bonusRewardGrid", &InGameController::bonusRewardGrid)
        .Field("helpObject", &InGameController::helpObject)
        .Field("helpPopup_1", &InGameController::helpPopup_1)
        .Field("helpPopup_2", &InGameController::helpPopup_2)
        .Field("helpPopup_3", &InGameController::helpPopup_3)
        .Field("stageSuccessResultUserCoinLabel", &InGameController::stageSuccessResultUserCoinLabel)
        .Field("miniResultUserCoinLabel", &InGameController::miniResultUserCoinLabel)
        // Run state, readable by playtests.
        .Field("isGameStart", &InGameController::isGameStart)
        .Field("isShoot", &InGameController::isShoot)
        .Field("tntRemainCount", &InGameController::tntRemainCount)
        .Field("totalScore", &InGameController::totalScore)
        .Field("totalKill", &InGameController::totalKill)
        .Field("comboCount", &InGameController::comboCount)
        .Field("joystickTurnSpeed", &InGameController::joystickTurnSpeed);
    // Handlers bound to the scene's controls and the dialog's answers.
    t.Method("OnSettingButton", &InGameController::OnSettingButton)
        .Method("OnCloseSettingButton", &InGameController::OnCloseSettingButton)
        .Method("OnExitButton", &InGameController::OnExitButton)
        .Method("OnExitButtonConfirm", &InGameController::OnExitButtonConfirm)
        .Method("OnExitButtonCancel", &InGameController::OnExitButtonCancel)
        .Method("OnGameRestart", &InGameController::OnGameRestart)
        .Method("OnNextStage", &InGameController::OnNextStage)
        .Method("GoMoveLobby", &InGameController::GoMoveLobby)
        .Method("OnShoot", &InGameController::OnShoot)
        .Method("OnNonShoot", &InGameController::OnNonShoot)
        .Method("OnReload", &InGameController::OnReload)
        .Method("OnChangeWeapon", &InGameController::OnChangeWeapon)
        .Method("OnTntBomb", &InGameController::OnTntBomb)
        .Method("OnSetMoveSpeed", &InGameController::OnSetMoveSpeed)
        .Method("OnSetMoveSpeedButton", &InGameController::OnSetMoveSpeedButton)
        .Method("OnSetMoveSpeedButtonDownKeyRelease", &InGameController::OnSetMoveSpeedButtonDownKeyRelease)
        .Method("OnSetMoveSpeedButtonUpKeyRelease", &InGameController::OnSetMoveSpeedButtonUpKeyRelease)
        .Method("GoStageMenu", &InGameController::GoStageMenu)
        .Method("GoNewWeaponMenu", &InGameController::GoNewWeaponMenu)
        .Method("GoNewSurvivorMenu", &InGameController::GoNewSurvivorMenu)
        .Method("GoNewStoreMenu", &InGameController::GoNewStoreMenu)
        .Method("GoNewItemMenu", &InGameController::GoNewItemMenu)
        .Method("OnReviewWrite", &InGameController::OnReviewWrite)
        .Method("OnClickStageContinueGame", &InGameController::OnClickStageContinueGame)
        .Method("StageContinueGameDia", &InGameController::StageContinueGameDia)
        .Method("OnClickStageContinueGameAD", &InGameController::OnClickStageContinueGameAD)
        .Method("StartStageContinueGameAD", &InGameController::StartStageContinueGameAD)
        .Method("OnViewBonusAd", &InGameController::OnViewBonusAd)
        .Method("StartADBonusCoinReward", &InGameController::StartADBonusCoinReward)
        .Method("SetLoading", &InGameController::SetLoading)
        .Method("OnChargeButton", &InGameController::OnChargeButton)
        .Method("OnChargeButtonDia", &InGameController::OnChargeButtonDia)
        .Method("UpdateUserData", &InGameController::UpdateUserData)
        .Method("OnClickStageTutorialStart_1", &InGameController::OnClickStageTutorialStart_1)
        .Method("OnClickStageTutorialStart_2", &InGameController::OnClickStageTutorialStart_2)
        .Method("OnClickWeaponChangeTutorialStart", &InGameController::OnClickWeaponChangeTutorialStart)
        .Method("OnClickTNTTutorialStart", &InGameController::OnClickTNTTutorialStart)
        .Method("OnClickHelpButton", &InGameController::OnClickHelpButton)
        .Method("OnClickHelpButton_Popup_1", &InGameController::OnClickHelpButton_Popup_1)
        .Method("OnClickHelpButton_Popup_2", &InGameController::OnClickHelpButton_Popup_2)
        .Method("OnClickHelpButton_Popup_3", &InGameController::OnClickHelpButton_Popup_3)
        .Method("DebugChangeWeapon1", &InGameController::DebugChangeWeapon1)
        .Method("DebugChangeWeapon2", &InGameController::DebugChangeWeapon2)
        .Method("DebugWeaponReset", &InGameController::DebugWeaponReset)
        .Method("OnTNTSetUp", &InGameController::OnTNTSetUp)
        .Method("OnTNTSetDown", &InGameController::OnTNTSetDown)
        .Method("OnDebugJoystickMoveButtonMinus", &InGameController::OnDebugJoystickMoveButtonMinus)
        .Method("OnDebugJoystickMoveButtonPlus", &InGameController::OnDebugJoystickMoveButtonPlus)
        .Method("OnDebugJoystickSmoothOnOffButton", &InGameController::OnDebugJoystickSmoothOnOffButton)
        .Method("OnDebugWeaponBoundButtonX", &InGameController::OnDebugWeaponBoundButtonX)
        .Method("OnDebugWeaponBoundButtonY", &InGameController::OnDebugWeaponBoundButtonY)
        .Method("OnDebugReloadCancel", &InGameController::OnDebugReloadCancel)
        .Method("OnMultiExitButtonConfirm", &InGameController::OnMultiExitButtonConfirm)
        .Method("OnMultiExitButtonCancel", &InGameController::OnMultiExitButtonCancel)
        .Method("GameOver", &InGameController::GameOver)
        .Method("GameClear", &InGameController::GameClear)
        .Method("EndMiniGame", &InGameController::EndMiniGame);
}

}  // namespace game
