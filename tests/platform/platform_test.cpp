#include "platform/data_folder.h"

#include "services_test_support.h"

#include <map>

namespace {

using platform::ServiceMode;

TEST(DataFolder, ResolvesOverrideThenEnvironmentInOrder) {
    auto env = [](std::map<std::string, std::string> values) {
        return [values](const char* name) -> std::optional<std::string> {
            auto it = values.find(name);
            return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    };
    const std::map<std::string, std::string> all = {{"BARRICADE_HOME", "/b"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}};
    EXPECT_EQ(platform::DataFolder::Resolve("/override", env(all)), "/override");
    EXPECT_EQ(platform::DataFolder::Resolve("", env(all)), "/b");
    EXPECT_EQ(platform::DataFolder::Resolve("", env({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})), "/x/barricade");
    EXPECT_EQ(platform::DataFolder::Resolve("", env({{"HOME", "/h"}})), "/h/.local/share/barricade");
    EXPECT_THROW(platform::DataFolder::Resolve("", env({})), std::runtime_error);
}

TEST(DataFolder, IsCreatedOnFirstUse) {
    platform_test::TempFolder scratch;
    platform::DataFolder folder(scratch / "deep/inside");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "deep/inside"));
    EXPECT_EQ(folder.File("services/state.json"), scratch / "deep/inside/services/state.json");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "deep/inside/services"));
}

class PlatformTest : public platform_test::ScriptedPlatformTest {};

TEST_F(PlatformTest, ModeComesFromTheOptionThenServicesJsonThenTheWindow) {
    Start({.servicesMode = "scripted", .headless = false});
    EXPECT_EQ(P().Mode(), ServiceMode::Scripted);

    platform::Shutdown();
    platform::Configure({.dataDir = folder.Path().string(), .headless = false});
    EXPECT_EQ(P().Mode(), ServiceMode::User);
    EXPECT_TRUE(P().Device().Urls().Launches()) << "in user mode the URL opener opens";
    platform::Configure({.dataDir = folder.Path().string(), .headless = true});
    EXPECT_EQ(P().Mode(), ServiceMode::Scripted);
    EXPECT_FALSE(P().Device().Urls().Launches()) << "outside user mode it only records";

    platform_test::WriteText(folder / "services.json", R"({"mode": "offline"})");
    platform::Configure({.dataDir = folder.Path().string(), .headless = false});
    EXPECT_EQ(P().Mode(), ServiceMode::Offline);
    Start({.servicesMode = "user"});
    EXPECT_EQ(P().Mode(), ServiceMode::User);
}

TEST_F(PlatformTest, BadServicesConfigurationIsReportedAndIgnored) {
    for (const char* config : {R"({"mode": "chaos"})", R"({"online": "yes"})", R"({"unknown": 1})", "[", R"({"playerName": ""})"}) {
        SCOPED_TRACE(config);
        platform_test::WriteText(folder / "services.json", config);
        platform_test::LogCapture log;
        Start({.servicesMode = "", .headless = true});
        EXPECT_EQ(P().Mode(), ServiceMode::Scripted);
        EXPECT_TRUE(P().Network().IsReachable());
        EXPECT_TRUE(log.ErrorContains("services.json"));
    }
}

TEST_F(PlatformTest, NetworkIsOnlineUnlessTheOptionOrTheConfigurationSaysOtherwise) {
    EXPECT_TRUE(P().Network().IsReachable());
    Start({.offline = true});
    EXPECT_FALSE(P().Network().IsReachable());
    platform_test::WriteText(folder / "services.json", R"({"online": false})");
    Start();
    EXPECT_FALSE(P().Network().IsReachable());
}

TEST_F(PlatformTest, OfflineModeAnswersEveryServiceAsUnreachable) {
    Start({.servicesMode = "offline"});
    ASSERT_TRUE(P().Network().IsReachable());
    std::string adError;
    bool signedIn = true;
    std::string storeReport;
    P().Ads().Load("unit", [&](std::shared_ptr<platform::RewardedAd>, const std::string& error) { adError = error; });
    P().GameServices().SetSignInListener({[&] { signedIn = true; }, [&](const std::string&) { signedIn = false; }});
    P().GameServices().Authenticate(platform::SignInKind::Automatic);
    P().Store().Initialize({.initializeFailed = [&](platform::InitializationFailureReason r) { storeReport = engine::EnumToString(r); }});
    Frames(3);
    EXPECT_NE(adError.find("Network"), std::string::npos);
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(storeReport, "PurchasingUnavailable");
}

TEST_F(PlatformTest, UserModeBeforeItsPanelsAnswersSuccessOnTheNextFrame) {
    Start({.servicesMode = "user"});
    bool signedIn = false;
    P().GameServices().SetSignInListener({[&] { signedIn = true; }, {}});
    P().GameServices().Authenticate(platform::SignInKind::UserStarted);
    EXPECT_FALSE(signedIn);
    NextFrame();
    EXPECT_TRUE(signedIn);
}

// A decider such as the player's panels: answers when the test says so.
class HeldDecider : public platform::ServiceDecider {
public:
    void Decide(const platform::ServiceQuestion& question, Answer answer) override {
        asked.push_back(engine::EnumToString(question.decision) + " " + question.subject);
        held = std::move(answer);
    }
    std::vector<std::string> asked;
    Answer held;
};

TEST_F(PlatformTest, AnotherDeciderCanTakeOverTheDecisions) {
    auto decider = std::make_shared<HeldDecider>();
    P().UseDecider(decider);
    std::optional<bool> unlocked;
    std::string error = "unanswered";
    P().Ads().Load("unit-7", [&](std::shared_ptr<platform::RewardedAd>, const std::string& e) { error = e; });
    Frames(5);
    ASSERT_EQ(decider->asked, (std::vector<std::string>{"AdLoad unit-7"}));
    EXPECT_EQ(error, "unanswered");
    decider->held(platform::ServiceAnswer::Fail("declined in panel"));
    EXPECT_EQ(error, "declined in panel");

    P().UseDecider(nullptr);  // back to the script
    P().Ads().Load("unit-8", [&](std::shared_ptr<platform::RewardedAd>, const std::string& e) { error = e; });
    NextFrame();
    EXPECT_EQ(error, "");
    EXPECT_EQ(decider->asked.size(), 1u);
}

TEST_F(PlatformTest, CallsAreRecordedInOrderAcrossServices) {
    P().Analytics().Initialize({}, {});
    P().Ads().Initialize({});
    P().Consent().RequestInfoUpdate({}, {});
    P().Store().InitiatePurchase("barricade_dia_01");
    P().GameServices().UnlockAchievement("ach_1");
    EXPECT_EQ(CallLines(), (std::vector<std::string>{"analytics.Initialize()", "ads.Initialize()",
                                                     "consent.RequestInfoUpdate(Disabled)",
                                                     "store.InitiatePurchase(barricade_dia_01)",
                                                     "gameServices.UnlockAchievement(ach_1)"}));
}

TEST_F(PlatformTest, ShutdownSavesPreferencesAndKeepsEverythingInTheDataFolder) {
    P().Preferences().SetInt("Gold", 5);  // no explicit save: the end of the run saves
    P().Clock().NowMilliseconds();
    platform::Shutdown();
    EXPECT_FALSE(platform::IsConfigured());
    EXPECT_THROW(platform::Current(), std::logic_error);
    EXPECT_EQ(platform::PreferencesStore(folder.Path()).GetInt("Gold"), 5);
    EXPECT_TRUE(std::filesystem::exists(folder / "clock.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "device.json"));
    Start();
}

}  // namespace
