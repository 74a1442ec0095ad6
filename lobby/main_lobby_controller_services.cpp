// The lobby's steps that wait on a platform service: the free-coin video and its countdown, the
// score screens and the cloud save behind sign-in, and the more-games window.
#include "lobby/main_lobby_controller.h"

#include <chrono>

#include "engine/core/time.h"

#include "engine/ui/ui_anchor.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/cloud_storage.h"
#include "foundation/ports/more_games.h"
#include "foundation/ports/rewarded_videos.h"
#include "foundation/ports/sign_in.h"
#include "foundation/ports/social.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/ui/screen_fit.h"
#include "foundation/util/debug.h"
#include "foundation/util/number_format.h"
#include "foundation/util/vx_util.h"
#include "lobby/lobby_ui.h"

namespace game {

namespace {

std::string Text(std::string_view key) { return StringDatabase::GetString(key); }

// The text behind the key needs a placeholder for the amount, which is put in with digit grouping.
std::string WithAmount(std::string_view key, int amount) {
    return Debug::Format(Text(key), {VxUtil::FormatComma(amount)});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Free coin

void MainLobbyController::ShowFreeCoinAvailable(bool available) {
    // Keeps the flag and the three objects in step. Either the free-coin button is shown, or the
    // countdown label together with the mini-game button. Setting the flag alone would leave the
    // old ones on screen until the next countdown step.
    isPossibleShowRewardVideo = available;
    if (rewardVideoRemainTimeLabel) SetShown(&rewardVideoRemainTimeLabel->gameObject(), !available);
    SetShown(miniGameButton.get(), !available);
    SetShown(freeCoinButton.get(), available);
}

void MainLobbyController::FixedUpdate() {
    // Counting stops once the video is available and starts again when AddRewardAds clears the
    // flag.
    if (!isPossibleShowRewardVideo) CountDownFreeCoin();
}

void MainLobbyController::CountDownFreeCoin() {
    const UserInfo& user = *Common::mainUserInfo;
    // The wait is worked out from the stored time of the last video, so it also runs on while the
    // lobby is closed. Watched at 10:00:00 with a wait of 30 minutes, the video is ready at
    // 10:30:00; at 10:12:15 there are 1065 seconds left, shown as 17:45.
    const DateTime readyAt =
        user.GetShowRewardVideoTime() + std::chrono::minutes(GameDataBase::GetInstance().timePerRewardVideo);
    // Whole seconds still to wait; a rest of an hour or more counts its hours in the minutes.
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(readyAt - Common::NowTime()).count();
    // The cast drops fractions, so with less than a second left the result is 0 and the video
    // counts as ready.
    if (seconds <= 0) {
        ShowFreeCoinAvailable(true);
        return;
    }
    if (rewardVideoRemainTimeLabel)
        rewardVideoRemainTimeLabel->SetText(NumberFormat::Format(seconds / 60, "00") + ":" +
                                            NumberFormat::Format(seconds % 60, "00"));
    // Start sets just the flag when a wait may be running; this call brings the label and the
    // buttons in line on the first fixed step.
    ShowFreeCoinAvailable(false);
}

void MainLobbyController::ShowRewardedVideoAd() {
    if (!RequireNetwork() || !isPossibleShowRewardVideo) return;
    ShowDialog("UI_DialogTitleMessage", Text("UI_ShowRewardAds"), &gameObject(), "StartShowRewardedVideoAd",
                PopupType::MB_OKCancle);
}

void MainLobbyController::StartShowRewardedVideoAd() {
    // Both conditions are tested again because the network or the cooldown may have changed while
    // the question was on screen.
    if (!RequireNetwork() || !isPossibleShowRewardVideo) return;
    ShowLoading(true);
    // Clears the previous video's result, so an old success cannot be taken for this one.
    isRewardAdsSuccess = false;
    rewardVideoPrice = 0;
    // The video may outlast the lobby. The callbacks hold this handle and test it, so a result
    // arriving after the lobby is gone is dropped instead of reaching a dead object.
    engine::Ptr<MainLobbyController> self = this;
    Port<RewardedVideos>::Get().ShowRewardBasedVideo(
        [self](AdsResult result, std::string msg) {
            if (MainLobbyController* lobby = self.get()) lobby->OnAdCallback(result, std::move(msg));
        },
        // Offline the video only closes: the overlay comes down, nothing is paid.
        [self] {
            if (MainLobbyController* lobby = self.get()) lobby->ShowLoading(false);
        });
}

void MainLobbyController::OnAdCallback(AdsResult adResult, std::string msg) {
    rewardAdsMsg.clear();
    if (adResult == AdsResult::Rewarded) {
        isRewardAdsSuccess = true;
        // The price is fixed here, so the payment, the analytics entry and the dialog after the
        // wait use the same amount.
        rewardVideoPrice = GameDataBase::GetInstance().rewardVideoPrice;
        StartCoroutine(AddRewardAds());
        // The overlay stays up on this path; AddRewardAds takes it down after the payment.
        return;
    }
    isRewardAdsSuccess = false;
    rewardVideoPrice = 0;
    // Other results pay nothing. A failed load is explained in a dialog, while the rest just
    // return to the lobby.
    ShowLoading(false);
    if (adResult == AdsResult::LoadFail)
        ShowDialog("UI_VideoAdFailTitle", Text("UI_VideoAdFailContinueGameDesc") + "\n\n" + msg);
}

engine::Co MainLobbyController::AddRewardAds() {
    co_await engine::WaitForSeconds(0.5f);
    UserInfo& user = *Common::mainUserInfo;
    // The flag is cleared and the new time stored with no wait in between. If a fixed step ran
    // between the two, it would find the old time expired and offer the video again.
    ShowFreeCoinAvailable(false);
    user.SetShowRewardVideoTime(Common::NowTime());
    AnalyticsEvents& analytics = Port<AnalyticsEvents>::Get();
    analytics.LogAppEventADRewardFirstClear();
    user.SetUserCash(rewardVideoPrice, "ShowRewardVideoCash");
    analytics.LogAppEvent("AD_Reward", "Free Reward", "Dia " + std::to_string(rewardVideoPrice), true);
    // Reads the profile, so it has to follow SetUserCash to show the new balance.
    UpdateUserInfo();
    ShowLoading(false);
    ShowDialog("UI_AdRewardSuccessTitle", WithAmount("UI_AdRewardSuccessCashDesc", rewardVideoPrice));
}

// ---------------------------------------------------------------------------------------------
// Score screens and the cloud save

void MainLobbyController::OnShowLeaderboard() {
    if (!RequireNetwork()) return;
    if (Port<SignIn>::Get().IsSignedIn()) {
        StartShowLeaderboard();
        return;
    }
    // The wanted screen is remembered by method name. Sign-in gets the name as its follow-up, and
    // EndSocialCloudSave uses it again for its dialog.
    moveSocialMenu = "StartShowLeaderboard";
    Port<SignIn>::Get().LoginCheck(loadingTopPanel.get(), &gameObject(), moveSocialMenu, true);
}

void MainLobbyController::OnShowAchievement() {
    if (!RequireNetwork()) return;
    if (Port<SignIn>::Get().IsSignedIn()) {
        StartShowAchievement();
        return;
    }
    moveSocialMenu = "StartShowAchievement";
    Port<SignIn>::Get().LoginCheck(loadingTopPanel.get(), &gameObject(), moveSocialMenu, true);
}

void MainLobbyController::StartShowLeaderboard() { Port<Social>::Get().ShowLeaderboardUI(); }

void MainLobbyController::StartShowAchievement() { Port<Social>::Get().ShowAchievementsUI(); }

void MainLobbyController::OnGameCloudSave() {
    AskWhenOnline("UI_CloudGameSaveTitle", "UI_CloudGameSaveDesc", &gameObject(), "StartGameCloudSave");
}

void MainLobbyController::StartGameCloudSave() {
    ShowLoading(true);
    // The save reports its own result, then brings the overlay down; a flip would show it again
    // if it had already hidden itself on its timeout.
    Port<CloudStorage>::Get().CloudSave(&gameObject(), "HideLoading", false);
}

void MainLobbyController::StartSocialCloudSave() {
    // This can be called by name, so it tests the sign-in itself; without one it returns before
    // the overlay goes up.
    if (!Port<SignIn>::Get().IsSignedIn()) return;
    ShowLoading(true);
    Port<CloudStorage>::Get().CloudSave(&gameObject(), "EndSocialCloudSave", true);
}

void MainLobbyController::EndSocialCloudSave(std::string endCloudSaveResultDesc) {
    ShowLoading(false);
    // The dialog carries the method name stored by the leaderboard or achievement button, which
    // leads the player on to the screen first asked for.
    ShowDialog("UI_DialogTitleMessage", endCloudSaveResultDesc, &gameObject(), moveSocialMenu);
}

void MainLobbyController::RewardAdsEndCloudSave(std::string endCloudSaveResultDesc) {
    ShowLoading(false);
    // Relies on the flag and price left by the last video, so they must not be reset before the
    // save has reported back.
    if (isRewardAdsSuccess)
        ShowDialog("UI_AdRewardSuccessTitle",
                    WithAmount("UI_AdRewardSuccessCashDesc", rewardVideoPrice) + " \n" + endCloudSaveResultDesc);
    else
        ShowDialog("UI_VideoAdFailTitle", WithAmount("UI_VideoAdFailDesc", rewardVideoPrice) + " \n" +
                                               endCloudSaveResultDesc + "\n\n" + rewardAdsMsg);
}

// ---------------------------------------------------------------------------------------------
// More games

void MainLobbyController::CheckFirstShowMoreGame() {
    GameManager* manager = GameManager::Instance();
    // On a first play no window is offered: the banner is closed and the offer counts as made.
    if (Prefs::GetBoolean(PrefsKeys::isFirstPlay, true)) {
        manager->isFirstShowMoreGame = true;
        OnClickCrossPromotionBannerClose();
        return;
    }
    // In spite of its name, isFirstShowMoreGame being true means the offer is already dealt with.
    // It is set on all three paths, so coming back from a battle does not open the window again
    // while GameManager keeps the flag.
    if (!Port<MoreGames>::Get().HasMoreGames() || manager->isFirstShowMoreGame) {
        manager->isFirstShowMoreGame = true;
        CrossPromotionBanner();
        return;
    }
    manager->crossPromotionBannerShowed = true;
    manager->crossPromotionBannerImage_url.clear();
    manager->crossPromotionBannerImage = nullptr;
    manager->crossPromotionBannerLink_url.clear();
    manager->isFirstShowMoreGame = true;
    OpenMoreGameWindow();
}

void MainLobbyController::OnClickMoreGame() {
    // The overlay covers the wait for Initialize in MoreGame, which takes it down before opening
    // anything.
    ShowLoading(true);
    StartCoroutine(MoreGame());
}

engine::Co MainLobbyController::MoreGame() {
    co_await Port<MoreGames>::Get().Initialize();
    ShowLoading(false);
    // With no games to list, the platform's own page is opened instead of an empty window.
    if (!Port<MoreGames>::Get().HasMoreGames()) PlatformToolsManager::Instance()->OpenMoregame();
    else OpenMoreGameWindow();
}

void MainLobbyController::OpenMoreGameWindow() {
    // Without a root or a centre anchor the window is requested with a null parent.
    engine::Transform* centre = uiRoot ? uiRoot->transform().Find("CenterAnchor") : nullptr;
    if (!Port<MoreGames>::Get().OpenMoreGames(centre ? &centre->gameObject() : nullptr, &gameObject(), "OnCloseMoreGame"))
        OnCloseMoreGame();  // no window to show: on as after it closed
}

void MainLobbyController::OnCloseMoreGame() {
    // Runs after the window closes and also when none could be opened, so the background comes
    // back in both cases.
    GameManager::Instance()->isFirstShowMoreGame = true;
    SetShown(noAdBannerBG.get(), true);
}

// ---------------------------------------------------------------------------------------------
// A foldable's screen changed its size

void MainLobbyController::OnApplicationFocus(bool hasFocus) {
    // Catches a fold or unfold that happened while the app was in the background.
    if (hasFocus && PlatformToolsManager::Instance()->isGalaxyfoldable) StartCoroutine(OnResetScreen());
}

engine::Co MainLobbyController::OnResetScreen() {
    // Stored before the wait so that Update sees no difference in the meantime and starts no
    // further reset.
    defaultWidth = static_cast<float>(engine::Screen::width());
    defaultHeight = static_cast<float>(engine::Screen::height());
    co_await engine::WaitForSeconds(0.1f);
    ScreenFit::Apply(uiRoot.get(), ScreenFit::kFoldableTallRatio);
    // The anchors are reset after the fit, so they are placed by the new scale and not the old
    // one.
    if (uiRoot) VxUtil::ResetUiAnchors(&uiRoot->gameObject());
}

}  // namespace game
