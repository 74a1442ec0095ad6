// Money spent and earned inside a battle: the continue after a loss (dia or a rewarded video), the
// x2 video on the win panels, TNT bought during play, and the currency-pack shop.
#include "battle/gun_controller.h"
#include "battle/hud_paths.h"
#include "battle/in_game_controller.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/tnt_bomb_controller.h"
#include "engine/ui/ui_widget.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/charge_shop_window.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "platform/platform.h"

namespace game {

namespace {

// Reads the mode afresh on each call. The GameManager instance has to exist, since the pointer is
// used unchecked.
GamePlayMode Mode() { return GameManager::Instance()->gamePlayMode; }

// Without a configured platform the game counts as online. The order matters: the left test stops
// the expression before platform::Current() is asked for.
bool Online() { return !platform::IsConfigured() || platform::Current().Network().IsReachable(); }

std::string Text(std::string_view key) { return StringDatabase::GetString(key); }

// Puts the number, with separators, in place of the first "{0}" of the text. A text without that
// marker comes back unchanged, and a second marker would stay as it is.
std::string FormatKey(std::string_view key, long long value) {
    std::string text = Text(key);
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, VxUtil::FormatComma(value));
    return text;
}

// No target object and no method names are given, so neither button leads back into the battle
// code.
void ShowNoNetworkDialog() {
    PopupDialogController::Create(Text("UI_DialogTitleMessage"), Text("SYSTEM_MSG_UnableConnectNetwork"),
                                  PopupType::MB_OKCancle, nullptr, "", "", "", false, "");
}

// The notice counts as showing while it is shown and not yet faded out; a fade that ends a hair
// above 0 has faded all the same.
bool NoticeShowing(engine::GameObject* notice) {
    if (!hud::IsShown(notice)) return false;
    auto* widget = notice->GetComponent<engine::UIWidget>();
    // A notice without a widget has no alpha to fade, so being shown is enough. The limit is about
    // 0.0039: an alpha of 0.001 counts as gone, one of 0.5 as showing.
    return !widget || widget->alpha() >= 1.0f / 255.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Continue with dia

void InGameController::OnClickStageContinueGame() {
    // Nothing is charged yet. The dialog gets the name of StageContinueGameDia, which does the
    // charging.
    PopupDialogController::Create(Text("UI_StageContinueUseCashTitle"),
                                  FormatKey("UI_StageContinueUseCashDesc", Common::stageContinueCashValue),
                                  PopupType::MB_OKCancle, &gameObject(), "StageContinueGameDia", "", "", false, "");
}

void InGameController::StageContinueGameDia() {
    UserInfo& user = *Common::mainUserInfo;
    // The balance is tested on confirmation, right before the charge. Holding exactly the price is
    // enough: with a price of 30, a balance of 30 passes and 29 leads to the dia shop dialog.
    if (user.cash < Common::stageContinueCashValue) {
        PopupDialogController::Create(Text("UI_DialogTitleMessage"), Text("UI_NotEnoughCashDesc"), PopupType::MB_OKCancle,
                                      &gameObject(), "OnChargeButtonDia", "", "", false, "");
        return;
    }
    // SetUserCash takes a change, not a new balance, hence the minus sign.
    user.SetUserCash(-Common::stageContinueCashValue, "ContinueGame");
    StartCoroutine(ContinueGameStartCount());
}

// ---------------------------------------------------------------------------------------------
// Continue with a rewarded video

void InGameController::OnClickStageContinueGameAD() {
    if (!Online()) {
        ShowNoNetworkDialog();
        return;
    }
    PopupDialogController::Create(Text("UI_DialogTitleMessage"), Text("UI_ShowRewardAds"), PopupType::MB_OKCancle,
                                  &gameObject(), "StartStageContinueGameAD", "", "", false, "");
}

void InGameController::StartStageContinueGameAD() {
    // Checked a second time because the connection can drop while the dialog is open.
    if (!Online()) {
        ShowNoNetworkDialog();
        return;
    }
    hud::SetShown(loadingTopPanel, true);
    isRewardAdsSuccess = false;
    // The video can outlast this scene, so the callbacks hold an engine::Ptr and test it before
    // they touch the hub, instead of capturing a bare this.
    engine::Ptr<InGameController> self(this);
    Port<RewardedVideos>::Get().ShowRewardBasedVideo(
        [self](AdsResult result, std::string msg) {
            if (self) self->OnAdContinueGameCallback(result, std::move(msg));
        },
        [self]() {
            if (self) self->SetLoading();
        });
}

// Three outcomes: Rewarded starts the continue, Closed returns quietly to the fail panel, and
// anything else shows an error dialog with the port's message.
void InGameController::OnAdContinueGameCallback(AdsResult result, std::string msg) {
    if (result == AdsResult::Rewarded) {
        isRewardAdsSuccess = true;
        StartCoroutine(AdContinueGame());
        return;
    }
    isRewardAdsSuccess = false;
    hud::SetShown(loadingTopPanel, false);
    if (result != AdsResult::Closed)
        PopupDialogController::Create(Text("UI_VideoAdFailTitle"), Text("UI_VideoAdFailContinueGameDesc") + "\n\n" + msg,
                                      PopupType::MB_OK, nullptr, "", "", "", false, "");
}

// Leaves half a second of real time between the end of the video and the reset, then hands over;
// the loading panel stays up meanwhile.
engine::Co InGameController::AdContinueGame() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    StartCoroutine(ContinueGameStartCount());
}

// Runs in two halves around one wait. Everything before it resets the lost run in a single step,
// without giving up control; everything after it sets the stage going and turns input back on.
engine::Co InGameController::ContinueGameStartCount() {
    GameManager* manager = GameManager::Instance();
    GunController* gun = playerController ? playerController->gunController.get() : nullptr;
    PlayerCameraController* camera = playerController ? playerController->playerCameraController.get() : nullptr;
    // A continued run is a new run: its end may show a result again.
    resultLatched_ = false;
    isApplicationPause = true;
    // A loss or a pause may have left time frozen, so it is released before the stage goes on.
    engine::Time::SetTimeScale(1);
    if (gun) gun->ResetRemainBulletCount();
    if (camera) camera->OnReset();
    // The climbing TNT price falls back to its base for the continued run.
    manager->totalInGameTNTBuyPrice = GameDataBase::GetInstance().inGameTNTBuyPrice;
    hud::SetShown(systemMessageObject, false);
    OnTntWarringlarmUI(false);
    HideResultPanels();
    SetStickShown(true);
    SetStickLive(false);

    isGameStart = isShoot = isSiperFired = false;
    totalScore = totalKill = totalHeadShotKill = totalComboCount = 0;
    if (scoreLabel) scoreLabel->SetText("0");

    TopUpTnt();
    // Still up when the continue came from a video; the dia path does not raise it.
    if (IsShowing(loadingTopPanel)) hud::SetShown(loadingTopPanel, false);
    isPauseRestart = false;
    ResetAlretArrow();
    ResetWeaponSlots();
    HideTutorialCircles();

    StartCountdownInput();
    ShowStartCountdown("READY", false);
    ReadyPlayerHud();

    // Real time, so the READY phase lasts 2.5 seconds whatever the time scale. The gun and camera
    // pointers taken above are not used past this wait.
    co_await engine::WaitForSecondsRealtime(2.5f);

    if (stageController) stageController->GameContinueStart();
    if (startGroupLabel) hud::SetShown(&startGroupLabel->gameObject(), false);
    EndCountdownInput();
    SetStickLive(true);
    if (tntButton) tntButton->SetIsEnabled(true);
    RunTutorialGate();
    StartAlarm();
}

// ---------------------------------------------------------------------------------------------
// The x2 video of the win panels

void InGameController::OnViewBonusAd() {
    if (!Online()) {
        ShowNoNetworkDialog();
        return;
    }
    // The dialog text and the payout choose the factor by the same mode test; change both together
    // or the player is promised one amount and paid another.
    const int factor = Mode() == GamePlayMode::Single ? Common::stageClearBonusCoinReward : Common::modeClearBonusCoinReward;
    PopupDialogController::Create(Text("UI_DialogTitleMessage"), FormatKey("UI_StageClearBonusCoinDesc", factor),
                                  PopupType::MB_OKCancle, &gameObject(), "StartADBonusCoinReward", "", "", false, "");
}

void InGameController::StartADBonusCoinReward() {
    rewardVideoPrice = 0;
    hud::SetShown(loadingTopPanel, true);
    isRewardAdsSuccess = false;
    engine::Ptr<InGameController> self(this);
    Port<RewardedVideos>::Get().ShowRewardBasedVideo(
        [self](AdsResult result, std::string msg) {
            if (self) self->OnRewardAdCallback(result, std::move(msg));
        },
        [self]() {
            if (self) self->SetLoading();
        });
}

void InGameController::OnRewardAdCallback(AdsResult result, std::string msg) {
    rewardAdsMsg = "";
    // Hidden before the outcome is looked at, so the offer can't be taken twice for one result.
    hud::SetShown(stageADBonusButton, false);
    hud::SetShown(modeADBonusButton, false);
    if (result == AdsResult::Rewarded) {
        const bool single = Mode() == GamePlayMode::Single;
        const int factor = single ? Common::stageClearBonusCoinReward : Common::modeClearBonusCoinReward;
        const int reward = single ? stageGetRewardGold : modeGetRewardGold;
        const int bonus = single ? stageGetRewardBoostGold : modeGetRewardBoostGold;
        // Pays the difference to the multiplied total. With factor 2, reward 100 and bonus 20 this
        // is 2 * 120 - 100 - 20 = 120; with factor 1 it would be 0.
        rewardVideoPrice = factor * (reward + bonus) - reward - bonus;
        isRewardAdsSuccess = true;
        StartCoroutine(AddRewardAds());
        return;
    }
    isRewardAdsSuccess = false;
    rewardVideoPrice = 0;
    hud::SetShown(loadingTopPanel, false);
    if (result != AdsResult::Closed)
        PopupDialogController::Create(Text("UI_VideoAdFailTitle"), Text("UI_VideoAdFailContinueGameDesc") + "\n\n" + msg,
                                      PopupType::MB_OK, nullptr, "", "", "", false, "");
}

engine::Co InGameController::AddRewardAds() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    // The gold is added before the event is logged and the dialog opens, and all three use the
    // same rewardVideoPrice.
    Common::mainUserInfo->SetUserGold(rewardVideoPrice, "ShowGoldRewardVideoStage");
    UpdateUserInfoGold();
    const std::string what = Mode() == GamePlayMode::Single
                                 ? std::string("Stage Clear Reward X2")
                                 : std::string(engine::EnumName(Mode())) + "Clear Reward X2";
    Port<AnalyticsEvents>::Get().LogAppEvent("AD_Reward", what, "Coin " + std::to_string(rewardVideoPrice), isRewardAdsSuccess);
    hud::SetShown(loadingTopPanel, false);
    PopupDialogController::Create(Text("UI_AdRewardSuccessTitle"), FormatKey("UI_AdRewardSuccessDesc", rewardVideoPrice),
                                  PopupType::MB_OK, nullptr, "", "", "", false, "");
}

void InGameController::SetLoading() {}

void InGameController::RewardAdsEndCloudSave(std::string desc) {
    hud::SetShown(loadingTopPanel, false);
    const std::string outcome = isRewardAdsSuccess ? Text("UI_AdRewardSuccessTitle") : Text("UI_VideoAdFailTitle");
    PopupDialogController::Create(Text("UI_DialogTitleMessage"), outcome + "\n" + desc, PopupType::MB_OK, nullptr, "", "",
                                  "", false, "");
}

// ---------------------------------------------------------------------------------------------
// TNT bought during play

void InGameController::BuyTnt() {
    UserInfo& user = *Common::mainUserInfo;
    GameManager* manager = GameManager::Instance();
    // Too little gold: the stick is put away unless a win or versus result is up, a dialog offers
    // the gold shop, and time stops. If the notice is still visible the press is ignored and time
    // keeps running.
    if (user.gold < manager->totalInGameTNTBuyPrice) {
        if (NoticeShowing(systemMessageObject)) return;
        if (!IsWinPanelShowing() && !IsMultiResultShowing()) SetStickShown(false);
        PopupDialogController::Create(Text("UI_DialogTitleMessage"), Text("UI_NotEnoughGoldDesc"), PopupType::MB_OKCancle,
                                      &gameObject(), "OnChargeButton", "UpdateUserData", "", false, "");
        engine::Time::SetTimeScale(0);
        return;
    }
    // Charged at the current price, which is raised only afterwards. With a base of 100 and a step
    // of 50, three purchases cost 100, 150 and 200.
    user.SetUserGold(-manager->totalInGameTNTBuyPrice, "InGameBuyTNT");
    UpdateUserInfoGold();
    manager->totalInGameTNTBuyPrice += GameDataBase::GetInstance().inGameTNTBuyUpPrice;
    if (inGameTNTBuyPrice) inGameTNTBuyPrice->SetText(VxUtil::FormatComma(manager->totalInGameTNTBuyPrice));
    // The bought TNT is used at once; tntRemainCount is not touched here.
    if (stageController && stageController->tntBombController) stageController->tntBombController->TntBomb();
    if (hud::IsShown(tntWarnigAlarmUI)) OnTNTChangeTutorialClear();
    // The purchase is complete by now, so this return skips just the notice.
    if (NoticeShowing(systemMessageObject)) return;
    hud::SetChildText(systemMessageObject, "Label", Text("UI_BuyItemCompleteDesc"));
    // The tween is rewound while the notice is still hidden, so it starts from its first frame
    // when shown.
    UIHelper::ResetForwardTweener(systemMessageObject, false);
    hud::SetShown(systemMessageObject, true);
}

// ---------------------------------------------------------------------------------------------
// Currency-pack shop

namespace {

void OpenChargeShop(InGameController& hub, ShopData::ChargeType tab) {
    auto* shopTemplate = Common::ResourceLoad<engine::GameObject>("Prefabs/UI/ChargeShopContainer");
    ChargeShopWindow* shop = nullptr;
    // A missing prefab, anchor or ChargeShopWindow component all leave shop null and end in the
    // fallback below, which matters because BuyTnt may have stopped time before sending the player
    // here.
    if (shopTemplate && hub.centerAnchor) {
        engine::GameObject* window = engine::Instantiate(shopTemplate, &hub.centerAnchor->transform());
        window->transform().SetLocalRotation(engine::Quaternion::identity());
        window->transform().SetLocalPosition(engine::Vector3::zero());
        window->transform().SetLocalScale(engine::Vector3(0.8f, 0.8f, 0.8f));
        shop = window->GetComponent<ChargeShopWindow>();
    }
    if (!shop) {
        // No shop to show: the battle goes on as after the shop closed.
        hub.UpdateUserData();
        return;
    }
    // The shop gets the same method name the fallback calls directly, so both routes restore the
    // battle in the same way.
    shop->SetShopData(tab, &hub.gameObject(), "UpdateUserData", true);
}

}  // namespace

void InGameController::OnChargeButton() { OpenChargeShop(*this, ShopData::ChargeType::_Gold); }

void InGameController::OnChargeButtonDia() { OpenChargeShop(*this, ShopData::ChargeType::_Dia); }

void InGameController::UpdateUserData() {
    // Over a result or pause panel the stick stays as it is, while time is released in either
    // case.
    if (!IsAnyResultPanelShowing() && !IsShowing(pauseObject)) SetStickShown(true);
    engine::Time::SetTimeScale(1);
    UserInfo& user = *Common::mainUserInfo;
    // A count of 0 leaves the label and the buy panel untouched.
    if (user.currentTNTCount > 0) {
        tntRemainCount = user.currentTNTCount;
        if (tntLabel) tntLabel->SetText(std::to_string(tntRemainCount));
        hud::SetShown(inGameTNTBuy, false);
    }
}

}  // namespace game
