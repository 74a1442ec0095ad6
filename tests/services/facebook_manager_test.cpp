/*
 * Checks what the analytics manager hands to the analytics service, and how it stops the game's
 * clock while the game is covered. Events are read back from the file in which the temporary
 * platform's service stores them, so names, value types and order are compared as they were sent;
 * activations are counted from the platform's call list instead. Nothing is stored until
 * initialisation has succeeded, so tests that expect events call Start() first. The flags for
 * first-time events live in Prefs, which the fixture initialises along with a fresh profile.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "foundation/profile/prefs.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "services/facebook_manager.h"
#include "tests/services/services_world.h"

namespace game {
namespace {

using platform::ServiceAnswer;
using platform::ServiceDecision;

class AnalyticsTest : public testing::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        Prefs::Initialize();
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->Init();
    }
    void TearDown() override {
        // The time scale is global and would carry over into later tests. TearDown also runs after
        // a failed assertion, so the clock is restored then too.
        engine::Time::SetTimeScale(1);
        ServicesWorld::TearDown();
    }

    FacebookManager& analytics() { return *FacebookManager::Instance(); }
    void Start() {
        analytics().Initialize();
        Step(2);
        ASSERT_TRUE(platform::Current().Analytics().IsInitialized());
    }
    // The events and purchases the service stored, in order, without their time stamps.
    std::vector<nlohmann::json> Sent() {
        // One JSON record stands on each line. A file that was never written reads as no lines,
        // which is how the tests see that nothing was sent. The time stamp is dropped because it
        // differs from run to run.
        std::vector<nlohmann::json> sent;
        std::ifstream in(temporaryPlatform().root() / "services" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json record = nlohmann::json::parse(line);
            if (record["kind"] == "activate") continue;
            record.erase("utcMilliseconds");
            sent.push_back(std::move(record));
        }
        return sent;
    }
    static nlohmann::json Event(const std::string& name, nlohmann::json parameters) {
        return {{"kind", "event"}, {"name", name}, {"parameters", std::move(parameters)}};
    }
    // In these events fb_success is the text "True", while LogAppEvent passes a real boolean. The
    // JSON comparison tells the two apart.
    static nlohmann::json FirstTime(const std::string& name, const std::string& contentId) {
        return Event(name, {{"fb_content_id", contentId}, {"fb_description", ""}, {"fb_success", "True"}});
    }
};

TEST_F(AnalyticsTest, NothingIsSentBeforeTheServiceIsInitialised) {
    analytics().LogAppEvent("Load_OK", "Complete Loading", "", true);
    analytics().LogAppEventSingleMode();
    analytics().LogPurchase("ChargeShopDia", "dia_60", 0.99, "USD");
    EXPECT_TRUE(Sent().empty());
    // The flag must not be used up by an event that was never sent, or the first endless result
    // would go unreported later.
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::isFirstInfinityPlay, true)) << "the first endless result is still to come";

    // The second half repeats the check after an initialisation that was tried and refused, which
    // must count the same as none at all.
    Queue(ServiceDecision::AnalyticsInitialize, ServiceAnswer::Fail("no service"));
    analytics().Initialize();
    Step(2);
    analytics().LogAppEvent("Load_OK", "Complete Loading", "", true);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(CallCount("analytics.ActivateApp()"), 0);
}

TEST_F(AnalyticsTest, TheStartReportsAnActivationOnceInitialisedAndAgainOnTheNextStart) {
    Start();
    EXPECT_EQ(CallCount("analytics.ActivateApp()"), 1);
    // No step follows: with the service already initialised, the second activation is reported
    // within the call itself.
    analytics().Initialize();
    EXPECT_EQ(CallCount("analytics.ActivateApp()"), 2);
}

TEST_F(AnalyticsTest, EventsCarryTheirExactNamesAndParameters) {
    Start();
    // The index has already moved on when the clear is reported, so index 1 gives the event name
    // "1stage".
    Common::mainUserInfo->currentStageIndex = 1;  // stage 0 was just cleared
    analytics().LogAppEvent("AD_Reward", "Free Reward", "Dia 5", false);
    analytics().LogAppEventStageClear();
    analytics().LogAppEventBuyItem("Weapon", "Gold", "M4", 1500);
    analytics().LogPurchase("BuyPackage", "bundle_1", 4.99, "EUR");
    // The arguments of the purchase become keys as well as values: "Weapon" names the parameter
    // that holds "M4", while the price travels outside the parameters as valueToSum.
    const std::vector<nlohmann::json> expected = {
        Event("AD_Reward", {{"fb_content_id", "Free Reward"}, {"fb_description", "Dia 5"}, {"fb_success", false}}),
        Event("1stage", {{"fb_content_id", "StageClear"}, {"fb_success", "True"}}),
        {{"kind", "event"}, {"name", "fb_mobile_spent_credits"}, {"valueToSum", 1500.0},
         {"parameters", {{"Weapon", "M4"}, {"Type", "Gold"}}}},
        {{"kind", "purchase"}, {"amount", 4.99}, {"currency", "EUR"}, {"parameters", {{"BuyPackage", "bundle_1"}}}},
    };
    EXPECT_EQ(Sent(), expected);
}

TEST_F(AnalyticsTest, FirstPlayEventsAreSentOncePerInstallation) {
    Start();
    // The second round must add nothing, so ten or more calls leave five records. Method and event
    // names do not match up: LogAppEventStageFirstClear sends "SingleMode", and
    // LogAppEventSingleMode sends "InfinitiMode".
    for (int run = 0; run < 2; ++run) {
        analytics().LogAppEventStageFirstClear();
        analytics().LogAppEventMiniGameClear();
        analytics().LogAppEventSingleMode();
        analytics().LogAppEventADRewardFirstClear();
        analytics().LogAppEventBattle(GamePlayMode::Single);  // only a versus match counts
        analytics().LogAppEventBattle(GamePlayMode::Multi);
    }
    const std::vector<nlohmann::json> expected = {
        FirstTime("SingleMode", "SingleMode"), FirstTime("MiniGame", "MiniMode"),
        FirstTime("InfinitiMode", "InfinitiMode"), FirstTime("ADReward", "ADReward"),
        FirstTime("PVP", "MultiBossMode"),
    };
    EXPECT_EQ(Sent(), expected);
    // The default given is true, so a flag that was never stored would fail here; false has to
    // come from Prefs.
    for (PrefsKeys key : {PrefsKeys::isFirstSinglePlay, PrefsKeys::isFirstMiniPlay, PrefsKeys::isFirstInfinityPlay,
                          PrefsKeys::isFirstADReward, PrefsKeys::isFirstPVP})
        EXPECT_FALSE(Prefs::GetBoolean(key, true)) << engine::EnumToString(key);
}

TEST_F(AnalyticsTest, CoveringTheGameStopsItsClockAndUncoveringRestoresTheScaleItFound) {
    Start();
    struct Case {
        const char* name;
        float before;
    };
    // The paused case guards against always resuming at 1. For 0.5, the first cover keeps 0.5 and
    // sets 0; if the second cover kept the scale again, it would store 0 and the clock would stay
    // stopped.
    for (const Case& c : {Case{"running", 1.0f}, Case{"a paused battle", 0.0f}, Case{"slowed", 0.5f}}) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.before);
        analytics().OnVisibilityChanged(false);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        analytics().OnVisibilityChanged(false);  // reported twice: the scale found first is kept
        analytics().OnVisibilityChanged(true);
        EXPECT_EQ(engine::Time::timeScale(), c.before);
    }
}

}  // namespace
}  // namespace game
