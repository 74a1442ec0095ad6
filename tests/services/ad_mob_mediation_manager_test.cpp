/*
 * Checks how the rewarded video manager answers a request to show a video: which callback runs,
 * with which result, and what the ad service is asked to do meanwhile. Answers for loads, shows
 * and consent are queued before the step that uses them, and frames or seconds are then stepped
 * until the manager has reacted. The manager is a single shared instance with public state, which
 * some tests set directly to reach a situation such as a missing video.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio_listener.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/profile/prefs.h"
#include "services/ad_mob_mediation_manager.h"
#include "services/ump_manager.h"
#include "tests/services/services_world.h"

namespace game {
namespace {

using platform::ServiceAnswer;
using platform::ServiceDecision;
using Ads = AdMobMediationManager;

// What one request heard.
struct Heard {
    std::vector<std::string> results;  // "Rewarded", "LoadFail: Waiting TimeOut 10Sec"...
    int closes = 0;
};

class AdsTest : public testing::ServicesWorld {
protected:
    Ads& ads() { return *Ads::Instance(); }

    // Initialises and lets the first video load.
    void InitializeWithVideo() {
        ads().Initialize();
        // The load is answered some frames after Initialize, so the flag is checked after
        // stepping.
        Step(3);
        ASSERT_TRUE(ads().isRewardVideoLoadLoaded);
    }

    std::shared_ptr<Heard> Request() {
        // Both callbacks share ownership of the record, so a late answer still has somewhere to
        // go. A result without a message is noted by its name alone, otherwise as \"LoadFail: no
        // fill\".
        auto heard = std::make_shared<Heard>();
        ads().ShowRewardBasedVideo(
            [heard](AdsResult result, std::string msg) {
                heard->results.push_back(std::string(engine::EnumName(result)) + (msg.empty() ? "" : ": " + msg));
            },
            [heard] { ++heard->closes; });
        return heard;
    }

    std::string Unit() const { return GameDataBase::GetInstance().admob_Android_Reward; }
};

TEST_F(AdsTest, AVideoHeldAheadIsShownAtOnceAndTheNextOneLoadsAfterItCloses) {
    InitializeWithVideo();
    // Forgets the load made by InitializeWithVideo, so that the load listed below is the one for
    // the next video.
    ClearCalls();
    auto heard = Request();
    Step(3);
    EXPECT_EQ(heard->results, (std::vector<std::string>{"Rewarded"}));
    EXPECT_EQ(heard->closes, 0) << "online the close callback never runs";
    // The order counts: the next load is asked for after the show, not before it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ads.Show(" + Unit() + ")", "ads.Load(" + Unit() + ")"}));
    EXPECT_FALSE(ads().resultCallback) << "both callbacks are dropped after the result";
    Step(3);
    EXPECT_TRUE(ads().isRewardVideoLoadLoaded);
    EXPECT_EQ(heard->results.size(), 1u) << "one result per request";
}

TEST_F(AdsTest, EachEndOfAVideoGivesItsResult) {
    struct Case {
        const char* what;
        ServiceAnswer show;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"watched to its reward", ServiceAnswer::Succeed(), "Rewarded"},
        {"closed before the reward", ServiceAnswer::Cancelled(), "Closed"},
        {"the service cannot play it", ServiceAnswer::Fail("the video could not start"), "LoadFail: the video could not start"},
    };
    InitializeWithVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // After each pass the next video has to load before it can be shown. These frames give it
        // time.
        Step(5);
        ASSERT_TRUE(ads().isRewardVideoLoadLoaded);
        // Queued before the request, because the request uses up the answer when it shows the
        // video.
        Queue(ServiceDecision::AdShow, c.show);
        auto heard = Request();
        Step(3);
        EXPECT_EQ(heard->results, (std::vector<std::string>{c.expected}));
        EXPECT_FALSE(ads().isPlayReward);
    }
}

TEST_F(AdsTest, AVideoStillLoadingIsWaitedForAndShownOnceItArrives) {
    // Fails the first load alone. The queue is empty after it, so the later load gets the default
    // answer.
    Queue(ServiceDecision::AdLoad, ServiceAnswer::Fail("no fill"));
    ads().Initialize();
    Step(3);
    ASSERT_FALSE(ads().isRewardVideoLoadLoaded);
    EXPECT_NE(AllErrors().find(std::string(Ads::kLoadFailedLog) + "no fill"), std::string::npos);
    auto heard = Request();  // loads again; the second load succeeds
    Step(4);
    EXPECT_EQ(heard->results, (std::vector<std::string>{"Rewarded"}));
}

TEST_F(AdsTest, AVideoThatDoesNotArriveInTenSecondsOfRealTimeFailsAlsoInAPausedGame) {
    ads().Initialize();
    Step(3);
    Queue(ServiceDecision::AdShow, ServiceAnswer::Succeed());
    // Held video dropped: the request must load again, and that load never answers.
    ads()._RewardBasedVideo.reset();
    // The flag has to go together with the video, or the manager would take a dropped video for a
    // loaded one.
    ads().isRewardVideoLoadLoaded = false;
    Queue(ServiceDecision::AdLoad, ServiceAnswer::Never());
    // With the time scale at 0 scaled time stands still, so the timeout comes only if the wait
    // counts real time.
    engine::Time::SetTimeScale(0);
    auto heard = Request();
    // Stops just short of the limit: after 9.8 seconds nothing is reported, and the 0.4 below make
    // 10.2, which is past ten.
    StepFor(9.8f);
    EXPECT_TRUE(heard->results.empty());
    EXPECT_GT(ads().timer, 9.5f);
    StepFor(0.4f);
    EXPECT_EQ(heard->results, (std::vector<std::string>{"LoadFail: Waiting TimeOut 10Sec"}));
    // The time scale is a global setting, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(AdsTest, ALoadThatFailsDuringTheWaitAnswersWithTheTimeoutText) {
    ads().Initialize();
    Step(3);
    ads()._RewardBasedVideo.reset();
    ads().isRewardVideoLoadLoaded = false;
    Queue(ServiceDecision::AdLoad, ServiceAnswer::Fail("no fill"));
    auto heard = Request();
    // One second is far below the ten-second limit, so the failure comes from the failed load
    // although its text speaks of a timeout. The real reason is found in the error log.
    StepFor(1.0f);
    EXPECT_EQ(heard->results, (std::vector<std::string>{"LoadFail: Waiting TimeOut 10Sec"}))
        << "the show sequence reaches its test before the load error's delivery";
    EXPECT_NE(AllErrors().find(std::string(Ads::kLoadFailedLog) + "no fill"), std::string::npos);
}

// A video is loaded and could be shown, so it is the missing connection alone that changes the
// outcome: no result, one close and no call to the service.
TEST_F(AdsTest, OfflineOnlyTheCloseCallbackRunsAndNothingIsAskedOfTheService) {
    InitializeWithVideo();
    ClearCalls();
    SetOnline(false);
    auto heard = Request();
    Step(3);
    EXPECT_EQ(heard->closes, 1);
    EXPECT_TRUE(heard->results.empty());
    EXPECT_TRUE(Calls().empty());
}

// The manager holds one pair of callbacks. The second request overwrites the first one's pair, so
// even the end of the video that was started for the first is not reported to it.
TEST_F(AdsTest, ASecondRequestReplacesTheFirstWhichNeverHears) {
    InitializeWithVideo();
    auto first = Request();   // the held video starts playing for it
    auto second = Request();  // nothing left to show: it fails at once
    Step(4);
    EXPECT_TRUE(first->results.empty());
    EXPECT_EQ(second->results, (std::vector<std::string>{"LoadFail: Waiting TimeOut 10Sec"}));
    EXPECT_FALSE(ads().isPlayReward) << "the first video has closed";
}

// The request waits for a video that never loads: the sound goes off half a second in and comes
// back half a second after the timeout's failure.
TEST_F(AdsTest, TheSoundIsOffWhileARequestRunsAndBackAfterItsResult) {
    // Clips are written for the names the sound manager is to play. Each pass below takes 0.7 +
    // 9.5 + 0.6 = 10.8 seconds, so both together stay within the 30 seconds of a clip.
    for (const char* name : {"bgm_mainlobby", "bgm_ingame", "bgm_battle"}) WriteClip(std::string("Sound/BGM/") + name, 30.0f);
    SoundManager* sound = SoundManager::Instance();
    sound->InitializeBGM();
    sound->PlayBGM(BGMSound::bgm_mainlobby);
    Step(2);
    ASSERT_TRUE(sound->IsPlayBGM());
    for (bool musicSetting : {true, false}) {
        SCOPED_TRACE(musicSetting ? "music on" : "music setting off");
        Prefs::SetBoolean(PrefsKeys::SettingBGM, musicSetting);
        // Must be queued before a load can start, so that the video stays away and the request
        // runs into its timeout.
        Queue(ServiceDecision::AdLoad, ServiceAnswer::Never());
        ads().Initialize();
        auto heard = Request();
        StepFor(0.7f);
        // With the setting on, music is switched off and the flag is false. With the setting off
        // the flag is left alone and stays true.
        EXPECT_EQ(sound->isEnableBGM, !musicSetting) << "music is turned off only when its setting is on";
        EXPECT_FALSE(sound->isEnableSFX);
        EXPECT_EQ(engine::AudioListener::volume(), 0);
        // Brings the time since the request to 10.2 seconds, past the timeout but before the sound
        // is back.
        StepFor(9.5f);
        ASSERT_EQ(heard->results, (std::vector<std::string>{"LoadFail: Waiting TimeOut 10Sec"}));
        StepFor(0.6f);
        EXPECT_TRUE(sound->isEnableBGM);
        EXPECT_TRUE(sound->isEnableSFX);
        EXPECT_EQ(engine::AudioListener::volume(), 1);
        EXPECT_FALSE(ads().IsPlayingBGM);
        // The load that never answered is given up for the next round.
        ads().isRewardVideoLoadStart = false;
    }
}

// Runs the consent check and then Initialize for each outcome, and looks at the load request that
// follows. A refusal still loads, marked as non-personalised, while a failed update asks for
// nothing.
TEST_F(AdsTest, TheConsentCheckDecidesHowVideosAreAskedFor) {
    struct Case {
        const char* what;
        std::optional<ServiceAnswer> form;  // none: no consent needed here
        ServiceAnswer update;
        std::string expectedLoad;  // "" when nothing is asked
    };
    const std::vector<Case> cases = {
        {"no consent needed", std::nullopt, ServiceAnswer::Succeed(), "ads.Load(" + Unit() + ")"},
        {"consented", ServiceAnswer::Succeed(), ServiceAnswer::Succeed(), "ads.Load(" + Unit() + ")"},
        {"declined", ServiceAnswer::Cancelled(), ServiceAnswer::Succeed(), "ads.Load(" + Unit() + " non-personalised)"},
        {"the update failed", std::nullopt, ServiceAnswer::Unreachable(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PlatformOptions options;
        // The country decides whether a form is due: \"de\" for the cases that answer one, \"us\"
        // for those without.
        options.country = c.form ? "de" : "us";
        temporaryPlatform().Restart(options);
        platform::Current().Consent().Reset();  // no choice kept from the case before
        // The manager outlives the platform's restart, so its flags are cleared by hand. Otherwise
        // Initialize would find itself done already.
        ads().isInitialized = false;
        ads().isRewardVideoLoadStart = ads().isRewardVideoLoadLoaded = false;
        Queue(ServiceDecision::ConsentUpdate, c.update);
        if (c.form) Queue(ServiceDecision::ConsentForm, *c.form);
        bool answered = false;
        // The callback writes to a local by reference, so the check has to finish within the four
        // frames below.
        UmpManager::Instance()->OnCheck([&](bool) { answered = true; });
        Step(4);
        ASSERT_TRUE(answered);
        ClearCalls();
        ads().Initialize();
        std::vector<std::string> loads;
        // Keeps the load calls and drops the rest, since Initialize may ask the service for other
        // things too. No frame is stepped first, so the load must be requested inside Initialize
        // itself.
        for (const std::string& call : Calls())
            if (call.rfind("ads.Load", 0) == 0) loads.push_back(call);
        EXPECT_EQ(loads, c.expectedLoad.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expectedLoad});
    }
}

}  // namespace
}  // namespace game
