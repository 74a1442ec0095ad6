// The free coin: a rewarded video for dia, its cooldown by the tamper-resistant clock, and the
// overlay that covers the wait for the video.
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/ui/loading_top_panel.h"
#include "platform/platform.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

// Follows the free coin from its button through the dialog, the video and the payout to the rest
// that comes after, and checks the neighbouring buttons that need the network or a sign-in. The
// profile's stored watch time and the test clock decide whether the offer or the countdown shows.
// The services object takes queued video answers and records each request in calls, which the
// tests read from the back. Profile values are set before OpenLobby, and a Step or StepFor lets
// the lobby react before anything is read.
class FreeCoinTest : public LobbyWorld {
protected:
    // A negative count puts the watch time in the future: -45 stores now plus 45 minutes.
    void WatchedMinutesAgo(int minutes) {
        profile().SetShowRewardVideoTime(Common::NowTime() - std::chrono::minutes(minutes));
    }
    std::string Countdown() { return Text("TopRightAnchor/MiniGameButton/RemainTimeLabel"); }
    // The device's time moves on, and the lobby sees it on its next fixed step.
    void SecondsPass(int seconds) {
        clocks().Advance(std::chrono::seconds(seconds));
        Step();
    }
    // The offer and the timer must exclude each other; both showing, or neither, does not count as
    // available.
    bool Available() { return Shown("TopRightAnchor/FreeCoinButton") && !Shown("TopRightAnchor/MiniGameButton"); }
    // The free-coin button, then the dialog's confirm.
    void AskForTheVideo() {
        // A failed ASSERT here leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(Click("UI Root/TopRightAnchor/FreeCoinButton"));
        ASSERT_EQ(DialogCount(), 1);
        Dialog()->OnConfirm();
        Step();
    }
    // Looked up anew on each call because dialogs come and go within a test; it is null when none
    // is open, which DialogText turns into readable text.
    static PopupDialogController* Dialog() { return engine::FindObjectOfType<PopupDialogController>(); }
    static std::string DialogText() { return Dialog() ? Dialog()->contextLabel->text() : "<no dialog>"; }
};

TEST_F(FreeCoinTest, AFirstLobbyOffersTheFreeCoinAndAVideoPaysItsDiaThenRests) {
    profile().cash = 10;
    OpenLobby();
    EXPECT_TRUE(Available());
    EXPECT_EQ(Text("TopRightAnchor/FreeCoinButton/FreeCoinDescLabel"), "FREE +5");
    AskForTheVideo();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(services->calls.back(), "ShowRewardedVideo");
    StepFor(0.6f);
    // No answer was queued, and the video then pays its reward: 10 + 5 = 15.
    EXPECT_EQ(profile().cash, 15);
    EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), "15");
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(DialogCount(), 1);
    EXPECT_FALSE(Available());
    Step();
    EXPECT_EQ(Countdown(), "30:00");
    SecondsPass(1);
    EXPECT_EQ(Countdown(), "29:59");
    // Stored at once, with the time the rest began.
    const UserInfo stored = StoredProfile();
    EXPECT_EQ(stored.cash, 15);
    EXPECT_GT(stored.showRewardVideoTime, 0);
    EXPECT_EQ(services->calls.back(), "LogAppEvent(AD_Reward, Free Reward, Dia 5)");
}

TEST_F(FreeCoinTest, TheRestCountsDownByTheClock) {
    // The rest lasts 30 minutes from the stored time: 10 minutes ago leaves 20:00, 29 leaves
    // 01:00, and exactly 30 already offers the video. From 45 minutes ahead it is 45 + 30 = 75:00.
    struct Case {
        int minutesAgo;
        bool available;
        const char* countdown;
    };
    // A clock set back after the video (45 minutes in the future) rests 75 minutes, hours counted.
    for (const Case& c : {Case{10, false, "20:00"}, Case{29, false, "01:00"}, Case{30, true, ""},
                          Case{45, true, ""}, Case{-45, false, "75:00"}}) {
        SCOPED_TRACE(c.minutesAgo);
        WatchedMinutesAgo(c.minutesAgo);
        OpenLobby();
        EXPECT_EQ(Available(), c.available);
        if (!c.available) {
            EXPECT_EQ(Countdown(), c.countdown);
        }
    }
    // The last minute runs down with the clock, and its end offers the video again.
    WatchedMinutesAgo(29);
    OpenLobby();
    // 29 minutes ago leaves 60 seconds; after 59 the timer still stands at 00:01, and the sixtieth
    // brings the offer back.
    SecondsPass(59);
    EXPECT_EQ(Countdown(), "00:01");
    EXPECT_FALSE(Available());
    SecondsPass(1);
    EXPECT_TRUE(Available());
}

TEST_F(FreeCoinTest, WhileRestingTheButtonIsNotOffered) {
    WatchedMinutesAgo(5);
    OpenLobby();
    // The handlers are called directly because the button is hidden. The first must not open the
    // dialog, and the second, which follows the dialog's confirm, must refuse by itself as well.
    lobby()->ShowRewardedVideoAd();
    EXPECT_EQ(DialogCount(), 0);
    lobby()->StartShowRewardedVideoAd();
    // The empty check has to come first, since back() on an empty vector is undefined.
    EXPECT_TRUE(services->calls.empty() || services->calls.back() != "ShowRewardedVideo");
}

TEST_F(FreeCoinTest, AVideoThatEndsWithoutItsRewardPaysNothing) {
    struct Case {
        AdsResult result;
        int dialogs;
    };
    // A video the player closed ends quietly; one that failed to load explains itself in a dialog.
    // Neither pays, and neither starts the rest, so the offer stays available.
    for (const Case& c : {Case{AdsResult::Closed, 0}, Case{AdsResult::LoadFail, 1}}) {
        SCOPED_TRACE(engine::EnumToString(c.result));
        profile().cash = 3;
        OpenLobby();
        // Queued before the video is asked for, so that this video takes it.
        services->videoAnswers.push_back(c.result);
        AskForTheVideo();
        StepFor(0.6f);
        EXPECT_EQ(profile().cash, 3);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(DialogCount(), c.dialogs);
        EXPECT_TRUE(Available());
        if (c.dialogs) {
            EXPECT_NE(DialogText().find("no fill"), std::string::npos);
        }
    }
}

TEST_F(FreeCoinTest, AnAnswerAfterTheOverlayHidItselfLeavesItHidden) {
    OpenLobby();
    services->videoAnswers.push_back(std::nullopt);  // the video keeps the player waiting
    AskForTheVideo();
    ASSERT_TRUE(OverlayShown());
    // One second beyond the overlay's own limit, with the video still unanswered.
    StepFor(Common::LoadingWaitingTime + 1.0f);
    ASSERT_FALSE(OverlayShown());
    // The late answer must not bring the overlay back, as it would if the ending flipped its state
    // instead of hiding it.
    services->AnswerHeldVideo(AdsResult::Closed);
    Step();
    EXPECT_FALSE(OverlayShown());
}

TEST_F(FreeCoinTest, OfflineTheNetworkStepsOnlySayThereIsNoNetwork) {
    OpenLobby();
    platform::Current().Network().SetReachable(false);
    for (const char* button : {"TopRightAnchor/FreeCoinButton", "TopLeftAnchor/LeaderboardButton",
                               "TopLeftAnchor/AchievementButton", "TopLeftAnchor/CloudSaveButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Click(std::string("UI Root/") + button));
        ASSERT_EQ(DialogCount(), 1);
        // rfind with position 0 can match only at the very start, so this tests the prefix and
        // leaves the rest of the text free.
        EXPECT_EQ(DialogText().rfind("Unable to connect to the network.", 0), 0u);
        // Cancelled so that the next button starts with no dialog and the count of 1 is its own.
        Dialog()->OnCancel();
        Step();
    }
    // The message is evaluated only when the check fails, and then calls has an element for back()
    // to return.
    EXPECT_TRUE(services->calls.empty()) << services->calls.back();
    // The platform is reached through a global accessor, not the fixture, so the network is
    // switched back on here.
    platform::Current().Network().SetReachable(true);
}

TEST_F(FreeCoinTest, ScoreScreensAskForSignInFirst) {
    OpenLobby();
    services->signedIn = false;
    ASSERT_TRUE(Click("UI Root/TopLeftAnchor/LeaderboardButton"));
    EXPECT_EQ(lobby()->moveSocialMenu, "StartShowLeaderboard");
    ASSERT_GE(services->calls.size(), 2u);
    // The login check is handed the name of the step to go on to, and the leaderboard follows as
    // the last call within the same click.
    EXPECT_EQ(services->calls[services->calls.size() - 2], "LoginCheck(StartShowLeaderboard)");
    EXPECT_EQ(services->calls.back(), "ShowLeaderboardUI");
    ASSERT_TRUE(Click("UI Root/TopLeftAnchor/AchievementButton"));
    EXPECT_EQ(services->calls.back(), "ShowAchievementsUI");
}

TEST_F(FreeCoinTest, TheCloudSaveAsksFirstAndItsAnswerBringsTheOverlayDown) {
    OpenLobby();
    ASSERT_TRUE(Click("UI Root/TopLeftAnchor/CloudSaveButton"));
    ASSERT_EQ(DialogCount(), 1);
    Dialog()->OnConfirm();
    Step();
    // The service gets the name of the function that ends the wait, which is how the overlay comes
    // down again.
    EXPECT_EQ(services->calls.back(), "CloudSave(HideLoading)");
    EXPECT_FALSE(OverlayShown());
}

}  // namespace
}  // namespace game::testing
