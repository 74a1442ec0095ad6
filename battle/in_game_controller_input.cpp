// The fire, reload, switch and TNT buttons, the per-step work (held automatic fire, the aim
// bloom shrinking back, the AI opponent's shot timer, the infinite-magazine countdown) and the
// per-frame work (the radar, the back key, the held aim-speed buttons).
#include <cmath>
#include <string>

#include "battle/gun_controller.h"
#include "battle/hud_paths.h"
#include "battle/in_game_controller.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/tnt_bomb_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/input/input.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/charge_shop_window.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_result_view.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/number_format.h"
#include "foundation/util/vx_util.h"

namespace game {

namespace {

// Turns button presses into flags and lets the step functions act on them. OnShoot and OnNonShoot
// set and clear isShoot, isSiperFired and the two fire timers; FixedUpdate reads them to fire the
// gun, then shrinks the aim mark, runs the AI rival's timer and counts down the infinite magazine.
// Update works per frame: it starts the radar coroutine, sends the back key to whatever is showing
// and repeats held aim-speed buttons. Firing, reloading, switching and TNT need both isGameStart
// and the stage's isStart.
GamePlayMode Mode() { return GameManager::Instance()->gamePlayMode; }

// These types fire once per press; the others repeat while the button is held.
bool IsSingleShotGun(GunType type) {
    return type == GunType::Sniper || type == GunType::ShotGun || type == GunType::Pistol;
}

}  // namespace

void InGameController::OnShoot() {
    if (!isGameStart || !stageController || !stageController->isStart) {
        // A press outside a running stage wipes the firing state, so nothing is left over to fire
        // when the stage starts.
        isShoot = isSiperFired = false;
        fireTime = firedTime = 0;
        return;
    }
    // A single-shot gun that has fired in this press stays spent until OnNonShoot clears the
    // flags.
    if (IsSingleShotGun(GunInHand()) && isSiperFired && isShoot) return;
    // Aiming turns at half the chosen speed while firing, 0.6 for a setting of 1.2. It is derived
    // from joystickTurnSpeed rather than the current speed, so repeated calls do not halve it
    // again.
    if (playerController && playerController->playerCameraController)
        playerController->playerCameraController->m_TurnSpeed = joystickTurnSpeed * 0.5f;
    isShoot = true;
}

void InGameController::OnNonShoot() {
    // Restored before the isGameStart check, so a release after the game has ended still gives the
    // normal turn speed back.
    if (playerController && playerController->playerCameraController)
        playerController->playerCameraController->m_TurnSpeed = joystickTurnSpeed;
    if (!isGameStart) return;
    isShoot = isSiperFired = false;
    fireTime = firedTime = 0;
}

void InGameController::OnReload() {
    if (isGameStart && stageController && stageController->isStart && playerController) playerController->ReloadBullet();
}

void InGameController::OnChangeWeapon() {
    if (!isGameStart || !stageController || !stageController->isStart || !playerController) return;
    playerController->ChangeWeapon();
    // Drops the spread built up by the previous gun, so the new one starts with the aim mark at
    // rest size.
    if (aimPointSR) aimPointSR->transform().SetLocalScale(engine::Vector3::one());
}

void InGameController::OnTntBomb() {
    if (!isGameStart || !stageController || !stageController->isStart) return;
    TntBombController* tnt = stageController->tntBombController.get();
    // One bomb at a time: while isBomb is set, a press neither uses up stock nor opens the
    // purchase.
    if (!tnt || tnt->isBomb) return;
    if (tntRemainCount <= 0) {
        BuyTnt();
        return;
    }
    UserInfo& user = *Common::mainUserInfo;
    // The battle's count and the profile's count go down together, and the profile is saved before
    // the bomb is set off.
    --tntRemainCount;
    --user.currentTNTCount;
    user.SaveData();
    if (tntLabel) tntLabel->SetText(std::to_string(tntRemainCount));
    tnt->TntBomb();
    if (hud::IsShown(tntWarnigAlarmUI)) OnTNTChangeTutorialClear();
    ShowInGameTntPrice();
}

// ---------------------------------------------------------------------------------------------

void InGameController::FixedUpdate() {
    if (PlatformToolsManager::Instance()->isGalaxyfoldable) {
        // A recorded size of 0 means there is nothing to compare with yet, so the layout is reset
        // only when a known width or height differs from the current one.
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        if ((defaultWidth > 0 && defaultWidth != width) || (defaultHeight > 0 && defaultHeight != height)) OnResetScreen();
    }
    const GamePlayMode mode = Mode();
    if (mode == GamePlayMode::Multi && isMultiGameEnd && isMultiPauseLeaveRoom && !isGameStart) return;

    const float step = engine::Time::deltaTime();
    GunController* gun = playerController ? playerController->gunController.get() : nullptr;
    if (isShoot && !isSiperFired && isGameStart && playerController) {
        if (IsSingleShotGun(GunInHand())) {
            playerController->OnShoot();
            isSiperFired = true;
        } else {
            // fireTime is how long the button has been held and firedTime is when the next shot is
            // due; 0 means the first shot goes at once. With 0.02 steps and a fireSpeed of 0.09,
            // the first shot at 0.02 sets 0.11 and the next comes at 0.12. Without weapon data the
            // interval is 0, so each step fires.
            fireTime += step;
            if (firedTime == 0 || firedTime < fireTime) {
                const WeaponData* inHand = gun ? gun->GetEquipWeaponData() : nullptr;
                firedTime = fireTime + (inHand ? inHand->fireSpeed : 0);
                playerController->OnShoot();
            }
        }
    }

    StepAimSpread();

    if (mode == GamePlayMode::Multi && stageController) {
        VersusAiRival& ai = Port<VersusAiRival>::Get();
        ZombieMoveController* boss = stageController->bossZombieContainer.get();
        const UserInfo* aiProfile = Common::rivalUserInfo[0].get();
        // The timer advances only while the boss and the rival are both alive. Otherwise it keeps
        // its value and resumes from there.
        if (ai.isMultiAIStart && ai.isAiShotShort && boss && !boss->isDie && aiProfile && aiProfile->currentHP > 0) {
            ai.aiBossShotTime += step;
            if (ai.aiBossShotTime > GameDataBase::GetInstance().multi_AI_ShotDelayTime) {
                ai.aiBossShotTime = 0;
                ai.AIBossShot();
            }
        }
    }

    StepInfinitiMagazine();
}

void InGameController::StepAimSpread() {
    if (!aimPointSR) return;
    engine::Transform& mark = aimPointSR->transform();
    engine::Vector3 scale = mark.localScale();
    // Scale 1 is the resting size. The shrink is a fixed amount per step, not multiplied by time:
    // with 0.2, a scale of 1.5 goes to 1.3 and 1.1, and the 0.9 that follows is replaced by
    // exactly 1.
    if (scale.x <= 1) return;
    GunController* gun = playerController ? playerController->gunController.get() : nullptr;
    const WeaponData* inHand = gun ? gun->GetEquipWeaponData() : nullptr;
    const float shrink = inHand ? inHand->bounceAimReturnTimeValue : 0;
    scale.x -= shrink;
    scale.y -= shrink;
    mark.SetLocalScale(scale.x <= 1 ? engine::Vector3::one() : scale);
}

void InGameController::StepInfinitiMagazine() {
    GameManager* manager = GameManager::Instance();
    // Time runs only while the game is started, so the bonus is not used up before or after play.
    // Mini mode never counts it down.
    if (!isGameStart || !manager->isGetInfinitiMagazine || manager->gamePlayMode == GamePlayMode::Mini) return;
    manager->infinitiMagazineCurrentTime -= engine::Time::deltaTime();
    const int slot = manager->gameEquipGunIndex == 1 ? 1 : 0;
    engine::UILabel* label = infinitiMagazineLabel[slot].get();
    if (manager->infinitiMagazineCurrentTime <= 0) {
        manager->isGetInfinitiMagazine = false;
        manager->infinitiMagazineCurrentTime = 0;
        if (label) label->SetText("0");
        hud::SetShown(infinitiMagazine[slot], false);
        return;
    }
    // Shows whole seconds rounded down, without the minutes: 9.8 gives "9" and 75.4 gives "15".
    const int seconds = static_cast<int>(std::floor(std::fmod(manager->infinitiMagazineCurrentTime, 60.0f)));
    const std::string text = NumberFormat::Format(seconds, "#0");
    // The text changes about once a second, so comparing first keeps the label's tween from being
    // reset on every step.
    if (label && label->text() != text) {
        VxUtil::ResetTweener(&label->gameObject());
        label->SetText(text);
    }
}

// ---------------------------------------------------------------------------------------------

void InGameController::Update() {
    if (!isChecking) StartCoroutine(UpdateZombieIndecation());
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) HandleBackKey();

    // Unscaled time keeps the held buttons repeating when the game's time scale is 0.
    const float unscaled = engine::Time::unscaledDeltaTime();
    if (isSetMoveSpeedButtonDown) {
        SetMoveSpeedDownTime += unscaled;
        // Each 0.2 seconds of holding gives one step. The timer restarts from 0, so a long frame
        // still makes a single step.
        if (SetMoveSpeedDownTime > 0.2f) {
            SetMoveSpeedDownTime = 0;
            SetMoveSpeedDown();
        }
    }
    if (isSetMoveSpeedButtonUp) {
        SetMoveSpeedUpTime += unscaled;
        if (SetMoveSpeedUpTime > 0.2f) {
            SetMoveSpeedUpTime = 0;
            SetMoveSpeedUp();
        }
    }
}

// Gives the key to the first thing showing, in a fixed order, and stops there, so one press closes
// one layer. While loading or in the stage tutorial the key does nothing.
void InGameController::HandleBackKey() {
    if (IsShowing(loadingTopPanel) || isStageTutorial) return;
    if (auto* dialog = engine::FindObjectOfType<PopupDialogController>()) {
        dialog->AndroidBackKey();
        return;
    }
    if (auto* shop = engine::FindObjectOfType<ChargeShopWindow>()) {
        SoundManager::Instance()->PlaySFX("sys_back_button");
        shop->OnClose();
        return;
    }
    SoundManager* sound = SoundManager::Instance();
    if (IsMultiResultShowing()) {
        if (multiResultContainer->button && multiResultContainer->button->activeSelf()) {
            sound->PlaySFX("sys_back_button");
            OnExitButton();
        }
        // Returns even when the button is hidden, so the key cannot open the settings behind a
        // versus result.
        return;
    }
    if (IsShowing(stageTutorial_1)) {
        sound->PlaySFX("sys_button");
        OnClickStageTutorialStart_1();
    } else if (IsShowing(stageTutorial_2)) {
        sound->PlaySFX("sys_button");
        OnClickStageTutorialStart_2();
    } else if (IsShowing(weaponChangeTutorial)) {
        sound->PlaySFX("sys_button");
        OnClickWeaponChangeTutorialStart();
    } else if (IsShowing(tntTutorial)) {
        sound->PlaySFX("sys_button");
        OnClickTNTTutorialStart();
    } else if (IsShowing(helpObject)) {
        sound->PlaySFX("sys_back_button");
        OnClickHelpButton_Popup_3();
    } else if (IsShowing(pauseObject) && Mode() != GamePlayMode::Multi) {
        sound->PlaySFX("sys_back_button");
        OnCloseSettingButton();
    } else if (IsAnyResultPanelShowing()) {
        // A win panel still counting up keeps its buttons hidden; the back key waits for them.
        for (engine::GameObject* panel : {stageSuccessResult.get(), miniGameSuccessResult.get()})
            if (hud::IsShown(panel) && !hud::IsShown(hud::Child(panel, "Buttons"))) return;
        sound->PlaySFX("sys_back_button");
        // Clears held fire and restores the turn speed before leaving, as the button's own release
        // may not arrive once the screen changes.
        OnNonShoot();
        OnExitButton();
    } else if (!(startGroupLabel && startGroupLabel->gameObject().activeSelf())) {
        sound->PlaySFX("sys_button");
        OnNonShoot();
        OnSettingButton();
    }
}

}  // namespace game
