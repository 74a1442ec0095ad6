/*
 * Runs the rewarded video service against scripted answers, with frames stepped by hand. A load
 * delivers either an ad object or an error text, and showing the ad reports opened, reward, closed
 * or failed through callbacks. Tests queue an answer for a load or a show, use helpers that step
 * three frames, and compare the reports collected in order. With nothing queued, both succeed.
 */
#include "services_test_support.h"

namespace {

using platform::AnswerKind;
using platform::ServiceAnswer;
using platform::ServiceDecision;

class RewardedAdsTest : public platform_test::ScriptedPlatformTest {
protected:
    // The answered flag separates a load that failed from one that got no answer, since ad is null
    // in both cases.
    struct LoadOutcome {
        bool answered = false;
        std::shared_ptr<platform::RewardedAd> ad;
        std::string error;
    };

    LoadOutcome Load(const std::string& unit = "unit-reward") {
        LoadOutcome outcome;
        // The callback writes to a local of this function, so an answer has to arrive within the
        // three frames stepped below.
        P().Ads().Load(unit, [&outcome](std::shared_ptr<platform::RewardedAd> ad, const std::string& error) {
            outcome = {true, std::move(ad), error};
        });
        EXPECT_FALSE(outcome.answered) << "answers come on a later frame";
        Frames(3);
        return outcome;
    }

    // The reports of one shown video, in order.
    std::vector<std::string> Show(platform::RewardedAd& ad) {
        std::vector<std::string> reports;
        ad.SetEvents({[&] { reports.push_back("opened"); }, [&] { reports.push_back("closed"); },
                      [&](const std::string& error) { reports.push_back("failed: " + error); }});
        ad.Show([&](const platform::AdReward& reward) {
            reports.push_back("reward " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
        });
        EXPECT_TRUE(reports.empty());
        Frames(3);
        // The handlers refer to the local reports, and the ad can outlive this call and be shown
        // again, so they are removed before returning.
        ad.SetEvents({});
        return reports;
    }
};

TEST_F(RewardedAdsTest, WatchedVideoReportsRewardThenClose) {
    LoadOutcome loaded = Load();
    ASSERT_TRUE(loaded.ad) << loaded.error;
    EXPECT_EQ(loaded.ad->UnitId(), "unit-reward");
    EXPECT_TRUE(loaded.ad->CanShowAd());
    EXPECT_EQ(Show(*loaded.ad), (std::vector<std::string>{"opened", "reward Reward 1", "closed"}));
    EXPECT_FALSE(loaded.ad->CanShowAd()) << "a video shows once";
    EXPECT_EQ(CallLines(), (std::vector<std::string>{"ads.Load(unit-reward)", "ads.Show(unit-reward)"}));
}

TEST_F(RewardedAdsTest, ClosedEarlyReportsCloseWithoutReward) {
    // Loads and shows have separate queues, so this answer waits through the load, which succeeds
    // by default, and is used by the show.
    Script().Queue(ServiceDecision::AdShow, ServiceAnswer::Cancelled());
    LoadOutcome loaded = Load();
    ASSERT_TRUE(loaded.ad);
    EXPECT_EQ(Show(*loaded.ad), (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(RewardedAdsTest, LoadFailureCarriesTheServiceText) {
    Script().Queue(ServiceDecision::AdLoad, ServiceAnswer::Fail("No fill from any network"));
    LoadOutcome failed = Load();
    ASSERT_TRUE(failed.answered);
    EXPECT_EQ(failed.ad, nullptr);
    EXPECT_EQ(failed.error, "No fill from any network");
    EXPECT_TRUE(Load().ad) << "the queue is used up; the next load succeeds";
    EXPECT_FALSE(Load("").ad) << "an empty unit id is an invalid request";
}

TEST_F(RewardedAdsTest, ShowFailureAndSecondShowReportFailed) {
    Script().Queue(ServiceDecision::AdShow, ServiceAnswer::Fail("ad expired"));
    LoadOutcome loaded = Load();
    ASSERT_TRUE(loaded.ad);
    EXPECT_EQ(Show(*loaded.ad), (std::vector<std::string>{"failed: ad expired"}));
    // Nothing is queued for this second show. The refusal comes from the ad itself, which a failed
    // show uses up just as a watched one does.
    EXPECT_EQ(Show(*loaded.ad), (std::vector<std::string>{"failed: the video was shown already"}));
}

TEST_F(RewardedAdsTest, OfflineLoadFailsWithoutAskingTheScript) {
    Script().Queue(ServiceDecision::AdLoad, ServiceAnswer::Succeed());
    P().Network().SetReachable(false);
    LoadOutcome offline = Load();
    ASSERT_TRUE(offline.answered);
    EXPECT_EQ(offline.ad, nullptr);
    EXPECT_NE(offline.error.find("Network"), std::string::npos) << offline.error;
    // The queued success is still there, so the offline check came before the script was
    // consulted.
    EXPECT_EQ(Script().Pending(ServiceDecision::AdLoad), 1u);
}

TEST_F(RewardedAdsTest, NeverAnsweringLoadAndShowStaySilent) {
    Script().Queue(ServiceDecision::AdLoad, ServiceAnswer::Never());
    LoadOutcome silent = Load();
    Frames(50);
    EXPECT_FALSE(silent.answered);

    Script().Queue(ServiceDecision::AdShow, ServiceAnswer::Never());
    // The load left unanswered above does not block this one.
    LoadOutcome loaded = Load();
    ASSERT_TRUE(loaded.ad);
    EXPECT_TRUE(Show(*loaded.ad).empty());
}

TEST_F(RewardedAdsTest, DroppedVideoReportsNothingAndShutdownDropsPendingAnswers) {
    LoadOutcome loaded = Load();
    bool reported = false;
    loaded.ad->SetEvents({[&] { reported = true; }, [&] { reported = true; }, [&](const std::string&) { reported = true; }});
    loaded.ad->Show({});
    // Drops the last reference after Show but before any frame runs, so the reports still to come
    // have no ad to belong to and must not be delivered.
    loaded.ad.reset();
    Frames(3);
    EXPECT_FALSE(reported);

    bool answered = false;
    P().Ads().Load("unit", [&](std::shared_ptr<platform::RewardedAd>, const std::string&) { answered = true; });
    P().Ads().Initialize([&] { answered = true; });
    // A load and an initialization are both outstanding here. Their callbacks refer to a local of
    // this test, and stepping frames afterwards must not run them.
    platform::Shutdown();
    Frames(3);
    EXPECT_FALSE(answered);
    // Leaves a running platform behind, so TearDown finds the same state as after the other tests.
    Start();
}

}  // namespace
