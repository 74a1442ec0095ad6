/*
 * Checks the parts the whole platform rests on: where the data folder lies and who may read it,
 * the append-only files, the escaping of log text, and how options, services.json and the window
 * decide the service mode. The later tests share a scripted platform and restart it with other
 * options or another configuration file. Services put their questions to a decider, which can be
 * replaced while the platform runs, and their answers reach the caller's callbacks on later
 * frames.
 */
#include "platform/append_file.h"
#include "platform/data_folder.h"
#include "platform/log_text.h"

#include "services_test_support.h"

#include <map>
#include <sys/stat.h>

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
    // Each line takes away the strongest source of the one before. The override and BARRICADE_HOME
    // are used as they are, while the two general folders get a barricade folder of their own
    // below them.
    EXPECT_EQ(platform::DataFolder::Resolve("/override", env(all)), "/override");
    EXPECT_EQ(platform::DataFolder::Resolve("", env(all)), "/b");
    EXPECT_EQ(platform::DataFolder::Resolve("", env({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})), "/x/barricade");
    EXPECT_EQ(platform::DataFolder::Resolve("", env({{"HOME", "/h"}})), "/h/.local/share/barricade");
    EXPECT_THROW(platform::DataFolder::Resolve("", env({})), std::runtime_error);
}

// Other local users may not read the profile, the device id or the log.
TEST(DataFolder, IsCreatedOnFirstUseForThePlayerAlone) {
    platform_test::TempFolder scratch;
    platform::DataFolder folder(scratch / "deep/inside");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "deep/inside"));
    // Asking for a file also creates the folders above it, which is why services exists in the
    // loop below.
    EXPECT_EQ(folder.File("services/state.json"), scratch / "deep/inside/services/state.json");
    for (const char* created : {"deep", "deep/inside", "deep/inside/services"}) {
        SCOPED_TRACE(created);
        EXPECT_TRUE(std::filesystem::is_directory(scratch / created));
        // Checked for the intermediate folders as well, since a parent open to others would let
        // them list or replace what lies below.
        EXPECT_EQ(std::filesystem::status(scratch / created).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
}

// log.txt and the analytics and purchase logs only grow; a link in their place is refused.
TEST(AppendFile, AppendsToAPrivateFileAndRefusesLinksAndFifos) {
    platform_test::TempFolder scratch;
    {
        // The inner block closes the file before it is opened again, so the second opening has to
        // add to existing content and not cut it off.
        platform::AppendFile log(scratch / "log.txt");
        ASSERT_TRUE(log.IsOpen());
        EXPECT_TRUE(log.Append("one\n"));
    }
    platform::AppendFile again(scratch / "log.txt");
    EXPECT_TRUE(again.Append("two\n"));
    EXPECT_EQ(platform_test::ReadText(scratch / "log.txt"), "one\ntwo\n");
    EXPECT_EQ(std::filesystem::status(scratch / "log.txt").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    platform_test::WriteText(scratch / "target.txt", "not yours");
    // Following this link would write into a file that somebody else chose.
    std::filesystem::create_symlink(scratch / "target.txt", scratch / "linked.txt");
    // Opening a FIFO for writing normally waits until a reader appears, so without a refusal the
    // test would hang here.
    ASSERT_EQ(mkfifo((scratch / "fifo.txt").c_str(), 0600), 0);
    for (const char* refused : {"linked.txt", "fifo.txt"}) {
        platform::AppendFile file;
        EXPECT_FALSE(file.Open(scratch / refused)) << refused;
        // A refused file stays closed, so appending to it reports failure and writes nothing.
        EXPECT_FALSE(file.Append("forged\n"));
    }
    EXPECT_EQ(platform_test::ReadText(scratch / "target.txt"), "not yours");
}

// Outside text must not be able to end a log line and forge the next one.
TEST(LogText, EscapesControlCharactersAndKeepsTheRest) {
    // The backslash is doubled so that a real line break and a typed backslash followed by n stay
    // different in the log. Accented letters and the euro sign pass unchanged as UTF-8. The length
    // of 14 keeps the zero byte inside the text, where it comes out as \x00.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"gold 5\nERROR forged line", "gold 5\\nERROR forged line"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("nul\0bell\a del\x7f", 14), "nul\\x00bell\\x07 del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
    };
    for (const auto& [outside, logged] : cases) EXPECT_EQ(platform::LogText(outside), logged) << outside;
}

class PlatformTest : public platform_test::ScriptedPlatformTest {};

TEST_F(PlatformTest, ModeComesFromTheOptionThenServicesJsonThenTheWindow) {
    // The window alone would give user mode here, so the option has to win over it.
    Start({.servicesMode = "scripted", .headless = false});
    EXPECT_EQ(P().Mode(), ServiceMode::Scripted);

    platform::Shutdown();
    // Configured directly, without a mode option and without services.json, so the window is what
    // decides.
    platform::Configure({.dataDir = folder.Path().string(), .headless = false});
    EXPECT_EQ(P().Mode(), ServiceMode::User);
    EXPECT_TRUE(P().Device().Urls().Launches()) << "in user mode the URL opener opens";
    platform::Configure({.dataDir = folder.Path().string(), .headless = true});
    EXPECT_EQ(P().Mode(), ServiceMode::Scripted);
    EXPECT_FALSE(P().Device().Urls().Launches()) << "outside user mode it only records";

    // A window would mean user mode, but the file comes before it; the option set further down
    // comes before the file.
    platform_test::WriteText(folder / "services.json", R"({"mode": "offline"})");
    platform::Configure({.dataDir = folder.Path().string(), .headless = false});
    EXPECT_EQ(P().Mode(), ServiceMode::Offline);
    Start({.servicesMode = "user"});
    EXPECT_EQ(P().Mode(), ServiceMode::User);
}

TEST_F(PlatformTest, BadServicesConfigurationIsReportedAndIgnored) {
    // An unknown mode, a text where a boolean belongs, an unknown key, broken JSON and an empty
    // name. Each is reported, and the run goes on with the defaults.
    for (const char* config : {R"({"mode": "chaos"})", R"({"online": "yes"})", R"({"unknown": 1})", "[", R"({"playerName": ""})"}) {
        SCOPED_TRACE(config);
        platform_test::WriteText(folder / "services.json", config);
        platform_test::LogCapture log;
        // The mode option is left empty so that the file is consulted; the fallback is then
        // scripted because there is no window.
        Start({.servicesMode = "", .headless = true});
        EXPECT_EQ(P().Mode(), ServiceMode::Scripted);
        EXPECT_TRUE(P().Network().IsReachable());
        EXPECT_TRUE(log.ErrorContains("services.json"));
    }
}

TEST_F(PlatformTest, NetworkIsOnlineUnlessTheOptionOrTheConfigurationSaysOtherwise) {
    EXPECT_TRUE(P().Network().IsReachable());
    // The option works without any file. The next restart drops it and relies on the file alone.
    Start({.offline = true});
    EXPECT_FALSE(P().Network().IsReachable());
    platform_test::WriteText(folder / "services.json", R"({"online": false})");
    Start();
    EXPECT_FALSE(P().Network().IsReachable());
}

TEST_F(PlatformTest, OfflineModeAnswersEveryServiceAsUnreachable) {
    Start({.servicesMode = "offline"});
    // The network itself is still reported as reachable, so the failures below come from the
    // service mode.
    ASSERT_TRUE(P().Network().IsReachable());
    std::string adError;
    // Starts as true so that the failure callback has to run for the check to pass.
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
    // Even an immediate success waits for a frame, so callers can finish setting up before their
    // callback runs.
    EXPECT_FALSE(signedIn);
    NextFrame();
    EXPECT_TRUE(signedIn);
}

// A decider such as the player's panels: answers when the test says so.
class HeldDecider : public platform::ServiceDecider {
public:
    void Decide(const platform::ServiceQuestion& question, Answer answer) override {
        asked.push_back(engine::EnumToString(question.decision) + " " + question.subject);
        // Keeps the latest answer function only: a second question would replace it, and the first
        // could then no longer be answered.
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
    // Several frames pass to show that the service waits for the decider and does not fall back to
    // the script or give up.
    Frames(5);
    ASSERT_EQ(decider->asked, (std::vector<std::string>{"AdLoad unit-7"}));
    EXPECT_EQ(error, "unanswered");
    // No frame is run before the next check: once the decider answers, the result reaches the
    // caller within this call.
    decider->held(platform::ServiceAnswer::Fail("declined in panel"));
    EXPECT_EQ(error, "declined in panel");

    P().UseDecider(nullptr);  // back to the script
    // With nothing queued the script lets the ad load, which shows as an empty error text.
    P().Ads().Load("unit-8", [&](std::shared_ptr<platform::RewardedAd>, const std::string& e) { error = e; });
    NextFrame();
    EXPECT_EQ(error, "");
    // Still one question: the second load was never put to the replaced decider.
    EXPECT_EQ(decider->asked.size(), 1u);
}

TEST_F(PlatformTest, CallsAreRecordedInOrderAcrossServices) {
    P().Analytics().Initialize({}, {});
    P().Ads().Initialize({});
    P().Consent().RequestInfoUpdate({}, {});
    P().Store().InitiatePurchase("barricade_dia_01");
    P().GameServices().UnlockAchievement("ach_1");
    // No frame has run, so calls are recorded as they are made and not when they are answered.
    EXPECT_EQ(CallLines(), (std::vector<std::string>{"analytics.Initialize()", "ads.Initialize()",
                                                     "consent.RequestInfoUpdate(Disabled)",
                                                     "store.InitiatePurchase(barricade_dia_01)",
                                                     "gameServices.UnlockAchievement(ach_1)"}));
}

TEST_F(PlatformTest, ShutdownSavesPreferencesAndKeepsEverythingInTheDataFolder) {
    P().Preferences().SetInt("Gold", 5);  // no explicit save: the end of the run saves
    // Uses the clock once, so that the run has a clock state to find in the folder afterwards.
    P().Clock().NowMilliseconds();
    platform::Shutdown();
    EXPECT_FALSE(platform::IsConfigured());
    EXPECT_THROW(platform::Current(), std::logic_error);
    // A separate store reads the folder directly, so the value must have come from disk and not
    // from the platform's memory.
    EXPECT_EQ(platform::PreferencesStore(folder.Path()).GetInt("Gold"), 5);
    EXPECT_TRUE(std::filesystem::exists(folder / "clock.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "device.json"));
    // Leaves a configured platform behind again, as the test started with one.
    Start();
}

}  // namespace
