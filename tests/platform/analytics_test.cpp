/*
 * Exercises the analytics service by calling it and then reading back the JSON lines it leaves in
 * services/analytics.jsonl. The fixture starts the service, steps a few frames so that the answer
 * can arrive, and parses the file into one JSON object per line. Answers queued on the script
 * before a start make it fail or stay silent. Events reach the file only after a successful start,
 * so the order of calls matters in each test.
 */
#include "services_test_support.h"

#include <nlohmann/json.hpp>

namespace {

using platform::AnalyticsParameters;
using platform::ServiceAnswer;
using platform::ServiceDecision;

class AnalyticsTest : public platform_test::ScriptedPlatformTest {
protected:
    // Whether the completion callback ran.
    bool Initialize() {
        bool completed = false;
        P().Analytics().Initialize([&] { completed = true; }, [](bool) {});
        // Completion must not run inside the call itself; it may only arrive during the frames
        // stepped below.
        EXPECT_FALSE(completed);
        Frames(3);
        return completed;
    }

    std::vector<nlohmann::json> Records() {
        std::vector<nlohmann::json> records;
        std::stringstream lines(platform_test::ReadText(folder / "services/analytics.jsonl"));
        // A line that is not valid JSON makes parse throw, which fails the test.
        for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::json::parse(line));
        return records;
    }
};

TEST_F(AnalyticsTest, EventsArePurchasesAndActivationsAsJsonLines) {
    ASSERT_TRUE(Initialize());
    ASSERT_TRUE(P().Analytics().IsInitialized());
    P().Analytics().ActivateApp();
    P().Analytics().LogAppEvent("Load_OK", std::nullopt,
                                AnalyticsParameters{{"fb_content_id", std::string("Complete Loading")},
                                                    {"fb_description", std::string("")},
                                                    {"fb_success", true}});
    P().Analytics().LogAppEvent("fb_mobile_spent_credits", 300.0,
                                AnalyticsParameters{{"Weapon", std::string("AK")}, {"Type", std::string("Gold")}});
    P().Analytics().LogPurchase(4.99, "USD", AnalyticsParameters{{"ChargeShopDia", std::string("barricade_dia_02")}});

    auto records = Records();
    // One activation, two events and one purchase, in call order, so records[2] is the event with
    // a value.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["kind"], "activate");
    EXPECT_EQ(records[1]["name"], "Load_OK");
    EXPECT_EQ(records[1]["parameters"], (nlohmann::json{{"fb_content_id", "Complete Loading"}, {"fb_description", ""}, {"fb_success", true}}));
    // An event logged with nullopt leaves the key out rather than writing null or 0.
    EXPECT_FALSE(records[1].contains("valueToSum"));
    EXPECT_EQ(records[2]["valueToSum"], 300.0);
    EXPECT_EQ(records[3]["kind"], "purchase");
    EXPECT_EQ(records[3]["amount"], 4.99);
    EXPECT_EQ(records[3]["currency"], "USD");
    for (const auto& record : records) EXPECT_TRUE(record["utcMilliseconds"].is_number_integer());
}

TEST_F(AnalyticsTest, NothingIsRecordedBeforeInitialisation) {
    platform_test::LogCapture log;
    P().Analytics().LogAppEvent("early", std::nullopt, {});
    EXPECT_FALSE(std::filesystem::exists(folder / "services/analytics.jsonl"));
    EXPECT_FALSE(log.warnings.empty());
    EXPECT_EQ(CallLines(), (std::vector<std::string>{"analytics.LogAppEvent(early)"})) << "the call itself is recorded";
}

TEST_F(AnalyticsTest, FailedOfflineAndSilentInitialisation) {
    Script().Queue(ServiceDecision::AnalyticsInitialize, ServiceAnswer::Fail("bad app id"));
    // True means only that the callback ran; a failed start completes too, so IsInitialized has to
    // be checked separately.
    EXPECT_TRUE(Initialize());
    EXPECT_FALSE(P().Analytics().IsInitialized());

    P().Network().SetReachable(false);
    EXPECT_TRUE(Initialize());
    EXPECT_FALSE(P().Analytics().IsInitialized());
    // The network comes back first, so that the silent answer alone explains the missing callback.
    P().Network().SetReachable(true);

    Script().Queue(ServiceDecision::AnalyticsInitialize, ServiceAnswer::Never());
    EXPECT_FALSE(Initialize());
    Frames(20);
    EXPECT_FALSE(P().Analytics().IsInitialized());
}

}  // namespace
