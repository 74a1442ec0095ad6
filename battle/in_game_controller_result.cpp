// The battle result: pays and shows the win, the loss, the mini game's and the endless mode's
// score, hands a versus match to its result panel, and prompts for newly opened menus.
#include <algorithm>

#include "battle/gun_controller.h"
#include "battle/hud_paths.h"
#include "battle/in_game_controller.h"
#include "battle/mini_game_top_view_container.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/stage_reward.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/social.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_result_view.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/number_format.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "platform/platform.h"

namespace game {

namespace {

// Carries a battle from its last moment to the result screen. Result puts the controls away, waits
// half a second and then branches on the play mode: the mini and endless games, a versus match, or
// a stage won or lost. The paying routines credit gold first and animate the labels afterwards, so
// the payment does not hang on the animation. Result clears the reward fields that later decide
// whether a bonus button appears, and the winning routines fill them again. The prompts after a
// stage win lead to the handlers at the end, which choose a lobby tab and leave.
GamePlayMode Mode() { return GameManager::Instance()->gamePlayMode; }

// Takes the survivors' percentage of a reward and cuts it to whole gold: with
// totalSurvivorsRewardPer at 15 and a reward of 130, 15 * 130 / 100 = 19.5 becomes 19. A reward of
// zero or less earns no bonus.
int SurvivorBonus(int reward) {
    if (reward <= 0) return 0;
    return static_cast<int>(GameManager::Instance()->totalSurvivorsRewardPer * static_cast<float>(reward) / 100.0f);
}

void ShowPanel(engine::GameObject* panel) {
    hud::SetShown(panel, true);
    UIHelper::ResetForwardTweener(panel, false);
}

}  // namespace

// The steps before the first wait run in every mode. isSuccess matters to versus and stage results
// only; mini and endless games are settled the same way whichever value comes in.
engine::Co InGameController::Result(bool isSuccess) {
    // A result stops the mini game's clock, so it cannot end the same run a second time.
    if (miniGameTopViewContainer) miniGameTopViewContainer->PauseTimmer();

    UpdateUserInfoGold();
    // A value above zero later brings a bonus button back, so leftovers from an earlier result
    // must not survive. A failed stage and a versus match write none of these and stay at zero.
    stageGetRewardGold = stageGetRewardBoostGold = modeGetRewardGold = modeGetRewardBoostGold = 0;
    hud::SetShown(stageADBonusButton, false);
    hud::SetShown(modeADBonusButton, false);
    hud::SetShown(unLockItemAlarmObject, false);

    GunController* gun = playerController ? playerController->gunController.get() : nullptr;
    // A shotgun reload still under way is ended early, but only when the gun in hand already holds
    // at least one round. An empty gun is left to its reload.
    if (gun && gun->isShotGunReload && gun->isWeaponReload && gun->remainBulletCount[gun->EquipSlot()] >= 1)
        StartCoroutine(gun->StopShotGunReload());

    isGameStart = false;
    if (Mode() == GamePlayMode::Multi) Port<VersusAiRival>::Get().Reset();
    SetStickShown(false);
    if (playerController && playerController->playerCameraController) playerController->playerCameraController->EndGame();

    // Counted in real time, so a slowed or stopped time scale cannot stretch the pause.
    co_await engine::WaitForSecondsRealtime(0.5f);

    // Normal speed returns only when no zombie is alive. With zombies left the scale stays as it
    // was, which is also the case in which ResultStageFail offers to continue.
    if (stageController && stageController->currentLiveZombie < 1) engine::Time::SetTimeScale(1);
    switch (Mode()) {
        case GamePlayMode::Mini:
        case GamePlayMode::Infiniti:
            co_await ResultModeGame();
            break;
        case GamePlayMode::Multi:
            // A win alone raises multiPlayCount and updates the leaderboard. The analytics event
            // and the result panel follow for a loss too.
            if (isSuccess) {
                ++Common::mainUserInfo->multiPlayCount;
                Port<Social>::Get().UpdateLeaderBoard(GamePlayMode::Multi);
            }
            Port<AnalyticsEvents>::Get().LogAppEventBattle(GamePlayMode::Multi);
            if (multiResultContainer) multiResultContainer->SetResult(isSuccess);
            break;
        default:
            if (isSuccess) co_await ResultStageWin();
            else ResultStageFail();
            break;
    }
}

// Each frame adds a share of the target itself, so any target takes about half a second of
// deltaTime. For 600 at 1/60 second per frame the step is 600 * 2 / 60 = 20, which makes 30
// frames. A missing label loses its text but keeps the timing and the sound. The label and the
// sound name are taken by value, so the coroutine owns them across its waits.
engine::Co InGameController::CountUp(engine::Ptr<engine::UILabel> label, int target, std::string soundName) {
    if (target >= 1) {
        float shown = 0;
        while (shown < static_cast<float>(target)) {
            if (label) label->SetText(NumberFormat::Format(shown, "#,##0"));
            // Requested once per frame of the count; an empty name makes the count silent.
            if (!soundName.empty()) SoundManager::Instance()->PlaySFX(soundName);
            co_await engine::NextFrame();
            shown += engine::Time::deltaTime() * static_cast<float>(target) * 2;
        }
    }
    // Writes the exact figure, because the loop ends when shown reaches or passes the target and
    // never draws it. A target of zero or less comes straight here.
    if (label) label->SetText(VxUtil::FormatComma(target));
    co_await engine::WaitForSecondsRealtime(0.5f);
}

// A won result's tallies, with the counted labels at zero until they count up.
void InGameController::ShowResultTallies(engine::GameObject* panel, const char* videoRewardLabel, int videoReward) {
    hud::SetChildText(panel, videoRewardLabel, "+" + VxUtil::FormatComma(videoReward));
    hud::SetChildText(panel, "Info/KillLabel", VxUtil::FormatComma(totalKill));
    hud::SetChildText(panel, "Info/HeadShotLabel", VxUtil::FormatComma(totalHeadShotKill));
    hud::SetChildText(panel, "Info/ComboLabel", VxUtil::FormatComma(totalComboCount));
    hud::SetChildText(panel, "Info/RewardLabel", "0");
    hud::SetChildText(panel, "Info/BOOSTRewardLabel", "0");
    SoundManager::Instance()->PlaySFX("std_clearstage");
    // Shown last, when the texts already belong to this result and not to an earlier one.
    ShowPanel(panel);
}

// Each count is awaited to its end, including the half-second rest that closes CountUp, so the
// figures run one after another. ShowResultTallies does not preset the score label; the first
// count writes it.
engine::Co InGameController::CountUpResult(engine::GameObject* panel, int rewardGold, int rewardGoldBonus) {
    co_await CountUp(hud::ChildLabel(panel, "Info/ScoreLabel"), totalScore, "sys_gageprogress");
    co_await CountUp(hud::ChildLabel(panel, "Info/RewardLabel"), rewardGold, "sys_coin");
    co_await CountUp(hud::ChildLabel(panel, "Info/BOOSTRewardLabel"), rewardGoldBonus, "");
}

// Gold is credited and the reward fields are set before the first wait, so the count-up only
// displays what has been paid. An endless score of 1200 gives 3600 gold, and a survivor share of
// 10 percent adds 360, so 3960 is credited. A mini game with the same score gives 1200 + 120 =
// 1320.
engine::Co InGameController::ResultModeGame() {
    UserInfo& user = *Common::mainUserInfo;
    const bool endless = Mode() == GamePlayMode::Infiniti;
    // Only a strictly higher endless score replaces the best one and updates the leaderboard; an
    // equal score changes neither.
    if (endless && user.infinitiModeBestScore < totalScore) {
        user.infinitiModeBestScore = totalScore;
        Port<Social>::Get().UpdateLeaderBoard(GamePlayMode::Infiniti);
    }
    engine::GameObject* panel = miniGameSuccessResult.get();
    // Hidden until the counting is over, then shown again near the end.
    hud::SetChildShown(panel, "Buttons", false);

    const int rewardGold = endless ? totalScore * 3 : totalScore;
    const int rewardGoldBonus = SurvivorBonus(rewardGold);
    AnalyticsEvents& analytics = Port<AnalyticsEvents>::Get();
    if (endless) analytics.LogAppEventSingleMode();
    else analytics.LogAppEventMiniGameClear();
    user.SetUserGold(rewardGold + rewardGoldBonus, endless ? "InfinitiClearRewardGold" : "MiniGameClearRewardGold");
    UpdateUserInfoGold();
    modeGetRewardGold = rewardGold;
    modeGetRewardBoostGold = rewardGoldBonus;

    ShowResultTallies(panel, "Info/ModeRewardADButton/RewardLabel", rewardGold + rewardGoldBonus);
    co_await CountUpResult(panel, rewardGold, rewardGoldBonus);

    hud::SetChildShown(panel, "Buttons", true);
    // A score of zero leaves the bonus button hidden, as Result set it.
    if (modeGetRewardGold > 0) ShowPanel(modeADBonusButton);
}

// Works in three parts: profile and gold first, then the count-up, then at most one popup and the
// buttons. Common::nowStageData must be set before a win gets here.
engine::Co InGameController::ResultStageWin() {
    // A win also closes the weapon-change tutorial, even for a player who never changed weapon.
    OnWeaponChangeTutorialClear();
    engine::GameObject* panel = stageSuccessResult.get();
    hud::SetChildShown(panel, "Buttons", false);

    UserInfo& user = *Common::mainUserInfo;
    const StageData& stage = *Common::nowStageData;
    const StageMedal won = StageMedalFor(stage, totalScore);
    // Each mark has its own comparison, so at most one is shown, and any other medal value hides
    // all three.
    hud::SetChildShown(panel, "Info/BronzeMedal", won.medal == MedalType::Mark_BronzeSkull);
    hud::SetChildShown(panel, "Info/SilverMedal", won.medal == MedalType::Mark_SilverSkull);
    hud::SetChildShown(panel, "Info/GoldMedal", won.medal == MedalType::Mark_GoldSkull);
    const int rewardGold = won.rewardGold;
    const int rewardGoldBonus = SurvivorBonus(rewardGold);

    bool isNewStageClear = false;
    bool isUnLockItem = false;
    AnalyticsEvents& analytics = Port<AnalyticsEvents>::Get();
    // currentStageIndex is the next stage to clear, so equality means a first clear. Clearing
    // stage 4 moves it from 4 to 5; replaying stage 2 after that matches nothing and leaves
    // progress, the unlock check and the clear events alone.
    if (user.currentStageIndex == stage.index) {
        user.currentStageIndex = stage.index + 1;
        isNewStageClear = true;
        // Has to follow the increment, because CheckUnLockItem reads currentStageIndex from the
        // profile and must see the new value.
        isUnLockItem = CheckUnLockItem();
        analytics.LogAppEventStageClear();
        analytics.LogAppEventStageFirstClear();
    }
    // Replays come here too and can improve a stored medal. An index outside the medal list stores
    // nothing.
    if (stage.index >= 0 && stage.index < static_cast<int>(user.currentMedalTypes.size()))
        user.currentMedalTypes[stage.index] = BetterMedal(user.currentMedalTypes[stage.index], won.medal);
    // Kept apart from the first-clear test, because the bonus has its own paid flag for each
    // stage.
    PayStageBonus(stage);

    user.SetUserGold(rewardGold + rewardGoldBonus, "StageClearRewardGold");
    UpdateUserInfoGold();
    stageGetRewardGold = rewardGold;
    stageGetRewardBoostGold = rewardGoldBonus;

    ShowResultTallies(panel, "Info/StageRewardADButton/RewardLabel", rewardGold + rewardGoldBonus);
    Port<Social>::Get().UpdateAchievementDatas();
    co_await CountUpResult(panel, rewardGold, rewardGoldBonus);

    if (isUnLockItem) ShowPanel(unLockItemAlarmObject);

    bool isNewMenu = false;
    bool isReviewPopup = false;
    if (isNewStageClear) {
        // Looked up with the advanced index and only after a first clear, so a replay does not
        // repeat the prompt.
        if (const UnlockPrompt* prompt = UnlockPromptFor(GameDataBase::GetInstance(), user.currentStageIndex)) {
            isNewMenu = true;
            co_await engine::WaitForSecondsRealtime(0.5f);
            PopupDialogController::Create(StringDatabase::GetString("UI_DialogTitleMessage"),
                                          StringDatabase::GetString(prompt->textKey), PopupType::MB_OKCancle, &gameObject(),
                                          prompt->confirmMethod, "", "", false, "");
        }
    }
    // Gives way to a menu prompt, so one win does not open both. It may also follow a replay,
    // since it asks only for enough progress and a stored count below 1.
    if (!isNewMenu && Prefs::GetInt(PrefsKeys::ReviewPopupShowCount, 0) < 1 &&
        user.currentStageIndex >= GameDataBase::GetInstance().showReviewPopupStageClearIndex) {
        co_await engine::WaitForSecondsRealtime(0.5f);
        isReviewPopup = true;
        // The popup gets its handler as text, so renaming OnReviewWrite means changing this string
        // as well.
        PopupDialogController::Create(StringDatabase::GetString("UI_ReviewTitle"), StringDatabase::GetString("UI_ReviewDesc"),
                                      PopupType::MB_OKCancle, &gameObject(), "OnReviewWrite", "", "", false, "");
    }

    const int stageCount = static_cast<int>(GameDataBase::GetInstance().stageDatase.size());
    // The last stage has no successor: with 50 stages, index 49 gives 49 + 1 < 50, which is false,
    // and the button is hidden.
    hud::SetChildShown(panel, "Buttons/NextStageButton", stage.index + 1 < stageCount);
    hud::SetChildShown(panel, "Buttons", true);
    if (stageGetRewardGold > 0) ShowPanel(stageADBonusButton);
    // The raised count is what keeps later wins from asking again.
    if (isReviewPopup) Prefs::SetInt(PrefsKeys::ReviewPopupShowCount, Prefs::GetInt(PrefsKeys::ReviewPopupShowCount, 0) + 1);
}

// A stage whose bonus flag is set, or whose index lies outside the flag list, gets nothing and has
// the bonus block hidden. Otherwise each of the three rewards is paid and shown on its own, and
// the flag records that something was given.
void InGameController::PayStageBonus(const StageData& stage) {
    UserInfo& user = *Common::mainUserInfo;
    if (stage.index < 0 || stage.index >= static_cast<int>(user.isGetStageBonusReward.size()) ||
        user.isGetStageBonusReward[stage.index]) {
        hud::SetShown(bonusReward, false);
        return;
    }
    bool paid = false;
    // bonusRewardItem holds the gold, cash and TNT entries in this order, and each is shown only
    // when its amount is at least 1.
    engine::GameObject* goldItem = bonusRewardItem[0].get();
    if (stage.bonusGold >= 1) {
        hud::SetShown(goldItem, true);
        hud::SetChildText(goldItem, "RewardItemGold/RewardLabel", VxUtil::FormatComma(stage.bonusGold));
        user.SetUserGold(stage.bonusGold, "StageClearBonusRewardGold");
        UpdateUserInfoGold();
        paid = true;
    } else {
        hud::SetShown(goldItem, false);
    }
    engine::GameObject* diaItem = bonusRewardItem[1].get();
    if (stage.bonusCash >= 1) {
        hud::SetShown(diaItem, true);
        hud::SetChildText(diaItem, "RewardItemCash/RewardLabel", std::to_string(stage.bonusCash));
        user.SetUserCash(stage.bonusCash, "StageClearBonusRewardCash");
        paid = true;
    } else {
        hud::SetShown(diaItem, false);
    }
    engine::GameObject* tntItem = bonusRewardItem[2].get();
    if (stage.bonusTnt >= 1) {
        hud::SetShown(tntItem, true);
        hud::SetChildText(tntItem, "RewardItemTNT/RewardLabel", std::to_string(stage.bonusTnt));
        // BonusTntGrant works out how many to add from the count already held.
        user.currentTNTCount += BonusTntGrant(user.currentTNTCount, stage.bonusTnt);
        paid = true;
    } else {
        hud::SetShown(tntItem, false);
    }
    // When nothing was paid the flag stays false, and the block is hidden instead of being shown
    // empty.
    if (!paid) {
        hud::SetShown(bonusReward, false);
        return;
    }
    user.isGetStageBonusReward[stage.index] = true;
    // Comes after every item has been shown or hidden, so the grid is arranged for the final set.
    if (bonusRewardGrid) bonusRewardGrid->Reposition();
    hud::SetShown(bonusReward, true);
}

void InGameController::ResultStageFail() {
    engine::GameObject* panel = stageFailResult.get();
    // A panel already on screen ends the call, which keeps the fail reward from being paid twice.
    if (hud::IsShown(panel)) return;
    // Living zombies mean the fight can go on, so the continue buttons take the place of the usual
    // ones. The two groups are always set to opposite states.
    const bool zombiesLeft = stageController && stageController->currentLiveZombie >= 1;
    hud::SetChildShown(panel, "Buttons", !zombiesLeft);
    hud::SetChildShown(panel, "CountinueButtons", zombiesLeft);
    if (continuePriceLabel) continuePriceLabel->SetText(VxUtil::FormatComma(Common::stageContinueCashValue));
    ShowPanel(panel);
    SoundManager::Instance()->PlaySFX("std_failstage");

    UserInfo& user = *Common::mainUserInfo;
    const int rewardGold = Common::nowStageData ? Common::nowStageData->failRewardGold : 0;
    user.SetUserGold(rewardGold, "StageFailRewardGold");
    UpdateUserInfoGold();

    hud::SetChildText(panel, "Info/ScoreLabel", VxUtil::FormatComma(totalScore));
    hud::SetChildText(panel, "Info/KillLabel", VxUtil::FormatComma(totalKill));
    hud::SetChildText(panel, "Info/HeadShotLabel", VxUtil::FormatComma(totalHeadShotKill));
    hud::SetChildText(panel, "Info/ComboLabel", VxUtil::FormatComma(totalComboCount));
    hud::SetChildText(panel, "Info/RewardLabel", VxUtil::FormatComma(rewardGold));
}

// Tests for equality, not "at least", so weapons opened earlier are not announced again: at index
// 5 a weapon that opens at 3 does not count.
bool InGameController::CheckUnLockItem() {
    const GameDataBase& data = GameDataBase::GetInstance();
    const int reached = Common::mainUserInfo->currentStageIndex;
    return std::any_of(data.weaponDatase.begin(), data.weaponDatase.end(),
                       [reached](const auto& row) { return row.second.unLockStageIndex == reached; });
}

// ---------------------------------------------------------------------------------------------
// Answers of the unlock and review prompts

namespace {

// The tab is stored in GameManager before MoveLobby starts, so the choice is in place by the time
// the battle is left.
void JumpToLobbyTab(InGameController& hub, SelectedLobbyType tab) {
    GameManager::Instance()->jumpSelectedLobbyMenuType = tab;
    hud::SetShown(hub.loadingTopPanel, true);
    hub.StartCoroutine(hub.MoveLobby());
}

}  // namespace

void InGameController::GoStageMenu() { JumpToLobbyTab(*this, SelectedLobbyType::Battle); }
void InGameController::GoNewWeaponMenu() { JumpToLobbyTab(*this, SelectedLobbyType::Weapon); }
void InGameController::GoNewSurvivorMenu() { JumpToLobbyTab(*this, SelectedLobbyType::Survivor); }
void InGameController::GoNewStoreMenu() { JumpToLobbyTab(*this, SelectedLobbyType::Store); }

// Chooses the same tab as GoNewWeaponMenu but leaves through OnExitButton, not directly through
// MoveLobby.
void InGameController::GoNewItemMenu() {
    GameManager::Instance()->jumpSelectedLobbyMenuType = SelectedLobbyType::Weapon;
    OnExitButton();
}

void InGameController::OnReviewWrite() {
    isApplicationPause = false;
    // The platform is used only once it is configured; otherwise the answer just clears the pause
    // flag.
    if (platform::IsConfigured()) platform::Current().Device().OpenUrl(GameDataBase::GetInstance().marketUrl);
}

}  // namespace game
