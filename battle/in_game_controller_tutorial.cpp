// The battle's one-time tutorials (stage, weapon change, TNT), the help pages and the developer
// panel.
#include <charconv>
#include <cmath>
#include <string>

#include "battle/gun_controller.h"
#include "battle/hud_paths.h"
#include "battle/in_game_controller.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/util/number_format.h"
#include "foundation/util/vx_util.h"

namespace game {

namespace {

// Teaches a new player in short lessons and drives the help pages and the debug controls. The
// lessons share one overlay of hint marks, the sticks, the time scale and saved flags in the
// profile. Opening a lesson page stops the clock and hides the sticks, and the button that closes
// the lesson must undo both. RunTutorialGate picks a lesson from the flags: the stage first, then
// the weapon change, while TNT has its own start. The debug methods change live values directly
// and redraw the panel's labels.
GamePlayMode Mode() { return GameManager::Instance()->gamePlayMode; }

// ShowOnlyHints can hide only what is listed here. A new mark under the overlay needs an entry, or
// it keeps whatever state it had.
constexpr const char* kHintChildren[] = {"ChangeWeapon", "ReloadWeapon", "FireButton", "TNT",
                                         "ChangeWeaponCircle", "ReloadWeaponCircle", "FireButtonCircle",
                                         "TNTButtonCircle", "PushFire"};

// Shows the hint overlay with only the named children.
void ShowOnlyHints(engine::GameObject* overlay, std::initializer_list<std::string_view> shown) {
    hud::SetShown(overlay, true);
    for (const char* child : kHintChildren) {
        bool keep = false;
        // The string_view makes this a comparison of text, not of pointers. A requested name that
        // is missing from kHintChildren is ignored.
        for (std::string_view name : shown) keep = keep || name == child;
        hud::SetChildShown(overlay, child, keep);
    }
}

engine::Animator* FingerAnimator(engine::GameObject* page) {
    return hud::ChildComponent<engine::Animator>(page, "Info/FingerTouchAni");
}

void PlayFinger(engine::GameObject* page) {
    if (engine::Animator* animator = FingerAnimator(page)) animator->Play("FingerTouchAni");
}

void StopFinger(engine::GameObject* page) {
    if (auto* player = hud::ChildComponent<engine::Animation>(page, "Info/FingerTouchAni")) player->Stop();
}

// "+0.3", "0.0", "-0.2": a bound offset as the developer panel shows it.
std::string SignedTenths(float value) {
    const std::string text = NumberFormat::Format(value, "#,##0.0");
    // Only a positive value needs its sign added; zero and negative values keep the formatter's
    // text.
    return value > 0 ? "+" + text : text;
}

// Reads the number at the start of an object's name, so "12" and "12b" both give 12. A missing
// object or a name that starts with no number gives -1, because from_chars leaves the value alone
// when it fails.
int NameAsInt(const engine::GameObject* object) {
    int value = -1;
    if (object) std::from_chars(object->name().data(), object->name().data() + object->name().size(), value);
    return value;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The gate at the end of every start and continue countdown

void InGameController::RunTutorialGate() {
    const UserInfo& user = *Common::mainUserInfo;
    const bool single = Mode() == GamePlayMode::Single;
    // The stage lesson belongs to stage 0 of single play. If it is still undone on stage 3,
    // neither branch runs. Once it is done, every single-mode countdown marks the weapon button
    // until that lesson is cleared too.
    if (!user.isClearStageTuto && single && Common::nowStageData && Common::nowStageData->index == 0) {
        OnStartStageTutorial();
    } else if (user.isClearStageTuto && !user.isClearWeaponChangeTuto && single) {
        // This is only a reminder: no page opens and the clock keeps running.
        ShowOnlyHints(tutorialButton, {"ChangeWeaponCircle"});
    }
}

// ---------------------------------------------------------------------------------------------
// Stage tutorial

void InGameController::OnStartStageTutorial() {
    // The sticks and the clock both stay off across the two pages, until
    // OnClickStageTutorialStart_2 brings them back.
    SetStickShown(false);
    hud::SetShown(stageTutorial_1, true);
    hud::SetShown(stageTutorial_2, false);
    ShowOnlyHints(tutorialButton, {"ChangeWeapon", "TNT", "FireButtonCircle"});
    engine::Time::SetTimeScale(0);
}

void InGameController::OnClickStageTutorialStart_1() {
    hud::SetShown(stageTutorial_1, false);
    hud::SetShown(stageTutorial_2, true);
    // The finger starts once its page is shown and is stopped when the page closes.
    PlayFinger(stageTutorial_2);
}

void InGameController::OnClickStageTutorialStart_2() {
    SetStickShown(true);
    engine::Time::SetTimeScale(1);
    hud::SetShown(stageTutorial_2, false);
    StopFinger(stageTutorial_2);
}

void InGameController::OntutorialPushFire(bool isShow) {
    // Outside the stage lesson, or with the overlay hidden, the call has no effect.
    if (!IsShowing(tutorialButton) || Common::mainUserInfo->isClearStageTuto) return;
    engine::GameObject* prompt = hud::Child(tutorialButton, "PushFire");
    // The prompt is touched only when its state differs, so repeating the same value changes
    // nothing.
    if (prompt && prompt->activeSelf() != isShow) prompt->SetActive(isShow);
}

engine::Co InGameController::OnClickStageTutorialClear() {
    // Stays true until the last line, so it covers the one-second wait and the saving that
    // follows.
    isStageTutorial = true;
    if (stageController) stageController->isTutorial = false;
    hud::SetChildShown(tutorialButton, "PushFire", false);
    // One real second passes between finishing the lesson and the freeze below.
    co_await engine::WaitForSecondsRealtime(1.0f);
    engine::Time::SetTimeScale(0);
    UserInfo& user = *Common::mainUserInfo;
    // Set before isStageTutorialClear and SaveData are called, so both find the lesson finished.
    user.isClearStageTuto = true;
    if (stageController) stageController->isStageTutorialClear();
    user.SaveData();
    // With the weapon lesson already done, play resumes at once. Otherwise the clock stays at 0
    // under the weapon page until OnClickWeaponChangeTutorialStart sets it going.
    if (user.isClearWeaponChangeTuto) {
        engine::Time::SetTimeScale(1);
    } else {
        SetStickShown(false);
        hud::SetShown(weaponChangeTutorial, true);
        ShowOnlyHints(tutorialButton, {"ChangeWeaponCircle"});
    }
    isStageTutorial = false;
}

// ---------------------------------------------------------------------------------------------
// Weapon-change tutorial

void InGameController::OnClickWeaponChangeTutorialStart() {
    SetStickShown(true);
    engine::Time::SetTimeScale(1);
    hud::SetShown(weaponChangeTutorial, false);
}

void InGameController::OnWeaponChangeTutorialClear() {
    UserInfo& user = *Common::mainUserInfo;
    // Later calls stop here, so ResultStageWin can call this after every win without saving the
    // profile again.
    if (user.isClearWeaponChangeTuto) return;
    user.isClearWeaponChangeTuto = true;
    // The overlay is shared, so it closes as a whole only when the TNT lesson is finished too;
    // otherwise just this lesson's ring goes. OnTNTChangeTutorialClear applies the same rule from
    // the other side.
    if (user.isClearTNTTuto) hud::SetShown(tutorialButton, false);
    else hud::SetChildShown(tutorialButton, "ChangeWeaponCircle", false);
    user.SaveData();
}

// ---------------------------------------------------------------------------------------------
// TNT tutorial

void InGameController::OnStartTNTTutorial() {
    // A visible TNT ring means the lesson has already begun, and starting it again would stop the
    // clock once more.
    if (IsShowing(tutorialButton) && hud::IsShown(hud::Child(tutorialButton, "TNTButtonCircle"))) return;
    UserInfo& user = *Common::mainUserInfo;
    // A player with none left in this battle and none in the profile is given one to practise
    // with, and it is saved at once. With 0 here but 2 in the profile nothing is granted.
    if (tntRemainCount <= 0 && user.currentTNTCount <= 0) {
        tntRemainCount = user.currentTNTCount = 1;
        if (tntLabel) tntLabel->SetText("1");
        user.SaveData();
        if (tntButton) tntButton->SetIsEnabled(true);
    }
    SetStickShown(false);
    hud::SetShown(tntTutorial, true);
    hud::SetShown(tutorialButton, true);
    for (const char* mark : {"ChangeWeapon", "ReloadWeapon", "FireButton", "TNT"}) hud::SetChildShown(tutorialButton, mark, false);
    // The weapon ring stays if that lesson is still open. ShowOnlyHints would hide it, so the
    // marks are set one by one here.
    if (user.isClearWeaponChangeTuto) hud::SetChildShown(tutorialButton, "ChangeWeaponCircle", false);
    hud::SetChildShown(tutorialButton, "ReloadWeaponCircle", false);
    hud::SetChildShown(tutorialButton, "FireButtonCircle", false);
    hud::SetChildShown(tutorialButton, "TNTButtonCircle", true);
    hud::SetChildShown(tutorialButton, "PushFire", false);
    engine::Time::SetTimeScale(0);
}

void InGameController::OnClickTNTTutorialStart() {
    SetStickShown(true);
    engine::Time::SetTimeScale(1);
    hud::SetShown(tntTutorial, false);
    // The lesson counts as done when its page closes, not when TNT is used. The ring stays on the
    // button until OnTNTChangeTutorialClear.
    Common::mainUserInfo->isClearTNTTuto = true;
    Common::mainUserInfo->SaveData();
}

void InGameController::OnTNTChangeTutorialClear() {
    // In a versus match the overlay is left as it is.
    if (Mode() == GamePlayMode::Multi) return;
    if (Common::mainUserInfo->isClearWeaponChangeTuto) hud::SetShown(tutorialButton, false);
    else hud::SetChildShown(tutorialButton, "TNTButtonCircle", false);
}

// ---------------------------------------------------------------------------------------------
// Help pages

void InGameController::OnClickHelpButton() {
    hud::SetShown(helpObject, true);
    // Every page is reset before page 1 appears, so help starts from the beginning whichever page
    // was open last.
    for (engine::GameObject* page : {helpPopup_1.get(), helpPopup_2.get(), helpPopup_3.get()}) VxUtil::ResetTweener(page);
    hud::SetShown(helpPopup_1, true);
    hud::SetShown(helpPopup_2, false);
    hud::SetShown(helpPopup_3, false);
}

void InGameController::OnClickHelpButton_Popup_1() {
    hud::SetShown(helpPopup_1, false);
    hud::SetShown(helpPopup_2, true);
    PlayFinger(helpPopup_2);
    hud::SetShown(helpPopup_3, false);
}

void InGameController::OnClickHelpButton_Popup_2() {
    hud::SetShown(helpPopup_1, false);
    // Stopped while the page is still shown, the reverse of the order in which it was opened.
    StopFinger(helpPopup_2);
    hud::SetShown(helpPopup_2, false);
    hud::SetShown(helpPopup_3, true);
}

void InGameController::OnClickHelpButton_Popup_3() {
    StopFinger(helpPopup_2);
    for (engine::GameObject* page : {helpObject.get(), helpPopup_1.get(), helpPopup_2.get(), helpPopup_3.get()})
        hud::SetShown(page, false);
}

// ---------------------------------------------------------------------------------------------
// Developer panel

void InGameController::DebugChangeWeapon1(engine::GameObject* button) {
    // The button's name carries the weapon number, and a name without one stores -1. The 1 in the
    // method's name means list entry 0; at() throws if that entry does not exist.
    Common::mainUserInfo->currentWeapons.at(0) = NameAsInt(button);
    DebugWeaponReset();
}

void InGameController::DebugChangeWeapon2(engine::GameObject* button) {
    Common::mainUserInfo->currentWeapons.at(1) = NameAsInt(button);
    DebugWeaponReset();
}

void InGameController::DebugWeaponReset() {
    if (playerController && playerController->gunController) playerController->gunController->DebugWeaponReset();
    // Slot 0 is in hand afterwards, whichever slot was changed. The icons and aim marks come last
    // because they must show the new selection.
    isShoot = false;
    SelectWeapon(0);
    ShowSlotIcons();
    ShowAimMarksForGunInHand();
}

void InGameController::OnTNTSetUp() {
    UserInfo& user = *Common::mainUserInfo;
    // A count of 9 may still rise, so the ceiling is 10, and a higher count is left alone. Nothing
    // is saved here; the battle's own count then takes the profile's value.
    if (user.currentTNTCount <= 9) ++user.currentTNTCount;
    tntRemainCount = user.currentTNTCount;
    hud::SetChildText(debugWeaponSelect, "TNT/Label/TNTCount", std::to_string(tntRemainCount));
}

void InGameController::OnTNTSetDown() {
    UserInfo& user = *Common::mainUserInfo;
    // Stops at 0, and the battle's count again follows the profile's.
    if (user.currentTNTCount > 0) --user.currentTNTCount;
    tntRemainCount = user.currentTNTCount;
    hud::SetChildText(debugWeaponSelect, "TNT/Label/TNTCount", std::to_string(tntRemainCount));
}

namespace {

// Steps the look turn speed by `step` within 0..10; at a bound the speed is saved to the profile.
void StepTurnSpeed(InGameController& hub, float step) {
    PlayerCameraController* camera = hub.playerController ? hub.playerController->playerCameraController.get() : nullptr;
    if (!camera) return;
    // The bound is tested before the step, so the sum can pass it: 9.95 + 0.1 gives 10.05, which
    // the next block sets back to 10.
    if ((step < 0 && camera->m_TurnSpeed > 0) || (step > 0 && camera->m_TurnSpeed < 10)) camera->m_TurnSpeed += step;
    // Going from 3.0 to 3.1 changes the running battle only. Pressing plus again at 10 adds
    // nothing but saves the 10 once more.
    if (camera->m_TurnSpeed <= 0 || camera->m_TurnSpeed >= 10) {
        camera->m_TurnSpeed = camera->m_TurnSpeed <= 0 ? 0.0f : 10.0f;
        Common::mainUserInfo->cameraSpeed = camera->m_TurnSpeed;
        Common::mainUserInfo->SaveData();
    }
    hud::SetChildText(hub.debugJoystickMoveButton, "Label", NumberFormat::Format(camera->m_TurnSpeed, "#,##0.0"));
    // The hub keeps its own copy of the speed, which has to match the camera's after every step.
    hub.joystickTurnSpeed = camera->m_TurnSpeed;
}

}  // namespace

void InGameController::OnDebugJoystickMoveButtonMinus() { StepTurnSpeed(*this, -0.1f); }

void InGameController::OnDebugJoystickMoveButtonPlus() { StepTurnSpeed(*this, 0.1f); }

void InGameController::OnDebugJoystickSmoothOnOffButton() {
    PlayerCameraController* camera = playerController ? playerController->playerCameraController.get() : nullptr;
    if (!camera) return;
    // Changes the camera in use only; the choice is not written to the profile.
    camera->speedSmooth = !camera->speedSmooth;
    hud::SetChildText(debugJoystickMoveButton, "Smooth/Label", camera->speedSmooth ? "Smooth ON" : "Smooth OFF");
}

void InGameController::OnDebugWeaponBoundButtonX(engine::GameObject* button) {
    if (!button) return;
    // Any gun index other than 1 is treated as slot 0, so the array index is always 0 or 1.
    const int slot = GameManager::Instance()->gameEquipGunIndex == 1 ? 1 : 0;
    // The button's name gives the direction. Another name leaves the offset alone but still
    // redraws the labels.
    if (button->name() == "-") debugBounceValue_x[slot] -= 0.1f;
    else if (button->name() == "+") debugBounceValue_x[slot] += 0.1f;
    ShowDebugBoundLabels();
}

void InGameController::OnDebugWeaponBoundButtonY(engine::GameObject* button) {
    if (!button) return;
    const int slot = GameManager::Instance()->gameEquipGunIndex == 1 ? 1 : 0;
    // The Y offset is kept apart from X and for each slot, so changing one gun's value leaves the
    // other gun's alone.
    if (button->name() == "-") debugBounceValue_y[slot] -= 0.1f;
    else if (button->name() == "+") debugBounceValue_y[slot] += 0.1f;
    ShowDebugBoundLabels();
}

void InGameController::OnDebugReloadCancel() {}

void InGameController::ShowDebugBoundLabels() {
    const int slot = GameManager::Instance()->gameEquipGunIndex == 1 ? 1 : 0;
    hud::SetChildText(debugJoystickMoveButton, "WeaponBound/BoundValue_X", SignedTenths(debugBounceValue_x[slot]));
    hud::SetChildText(debugJoystickMoveButton, "WeaponBound/BoundValue_Y", SignedTenths(debugBounceValue_y[slot]));
}

// Fills the panel from the values now in use. Without a camera nothing is written; without a gun
// or its data the weapon title keeps its previous text.
void InGameController::FillDebugJoystickPanel() {
    PlayerCameraController* camera = playerController ? playerController->playerCameraController.get() : nullptr;
    if (!camera) return;
    hud::SetChildText(debugJoystickMoveButton, "Label", NumberFormat::Format(camera->m_TurnSpeed, "#,##0.0"));
    hud::SetChildText(debugJoystickMoveButton, "Smooth/Label", camera->speedSmooth ? "Smooth ON" : "Smooth OFF");
    // playerController needs no test here, because the camera above could only be reached through
    // it.
    GunController* gun = playerController->gunController.get();
    if (const WeaponData* inHand = gun ? gun->GetEquipWeaponData() : nullptr)
        hud::SetChildText(debugJoystickMoveButton, "WeaponBound/weaponTitle", inHand->name);
    ShowDebugBoundLabels();
}

}  // namespace game
