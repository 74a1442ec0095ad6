/*
 * Checks the panels that let a player decide what a platform service answers: a video ad, a
 * purchase, a sign-in or a consent form. A test makes a request, steps a frame so that the panel
 * appears, clicks one of its buttons, and steps again because the answer is delivered on the frame
 * after the click. The service callbacks append short texts to a Reports list, so comparing that
 * list checks both what was reported and in which order. The fixture sets up the world, the
 * platform and the panels in that order and takes them down in reverse.
 */
#include "engine/engine_components.h"
#include "engine/ui/event_delegate.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "platform/platform.h"
#include "platform/services/service_panel.h"
#include "test_support.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::UiDriver;
using platform::ServiceAnswer;
using platform::ServiceDecision;
using Reports = std::vector<std::string>;

// The one product on sale. Its title and priceText come back in the purchase panel's text, \"Bag
// of Gems 1,99 €\", so a change here has to be matched in the tests that compare that text.
constexpr const char* kCatalogue = R"({"products": [
  {"id": "test.gems", "type": "Consumable", "title": "Bag of Gems", "description": "Gems.", "price": 1.99,
   "currency": "EUR", "priceText": "1,99 €"}]})";

// A user-mode platform over a headless world with a UI, its panels installed.
class UserPanelsTest : public engine::testing::UiTest {
protected:
    // The order matters: the base class brings up the world, the store and service files are
    // written before the platform is configured with their folders, and the panels go in last
    // because installing them fails without a world.
    void SetUp() override {
        UiTest::SetUp();
        WriteResource("Services/store.json", kCatalogue);
        // The consent test relies on this region: it expects the status Required after an info
        // update.
        platform_test::WriteText(data / "services.json", R"({"consentRegion": "eea"})");
        platform::Configure({.dataDir = data.Path().string(), .servicesMode = "user",
                             .resourcesDir = resourceDir().string()});
        ASSERT_TRUE(platform::InstallUserPanels());
    }
    void TearDown() override {
        // The platform goes first, while the world that holds its panels still exists.
        platform::Shutdown();
        UiTest::TearDown();
    }

    platform::Platform& P() { return platform::Current(); }

    static bool PanelOpen() { return UiDriver::FindObject(platform::kServicePanelName) != nullptr; }
    std::string Title() { return LabelText("Service Panel/Window/Title"); }
    std::string Text() { return LabelText("Service Panel/Window/Text"); }
    static std::string ButtonPath(const std::string& label) { return std::string("Service Panel/Window/Buttons/") + label; }
    // A button's object name is also its label, so the names are read in child order and a
    // comparison checks the order of the buttons too. Without an open panel the list is empty.
    static Reports Buttons() {
        Reports labels;
        if (engine::GameObject* row = UiDriver::FindObject("Service Panel/Window/Buttons"))
            for (engine::Transform* button : row->transform().children()) labels.push_back(button->gameObject().name());
        return labels;
    }
    bool Choose(const std::string& label) { return Click(ButtonPath(label)); }

    // Loads a video and makes its events write to `reports`. The result is null if the load has
    // not succeeded after two frames, so callers assert on it first. The events keep a reference
    // to `reports`: the list must outlive them, or they must be cleared with SetEvents({}).
    std::shared_ptr<platform::RewardedAd> LoadAd(Reports& reports) {
        std::shared_ptr<platform::RewardedAd> loaded;
        // The callback writes to a local variable by reference, so it has to run during the two
        // steps below.
        P().Ads().Load("unit-reward", [&loaded](std::shared_ptr<platform::RewardedAd> ad, const std::string&) { loaded = ad; });
        Step(2);
        if (loaded)
            loaded->SetEvents({[&reports] { reports.push_back("opened"); }, [&reports] { reports.push_back("closed"); },
                               [&reports](const std::string& error) { reports.push_back("failed: " + error); }});
        return loaded;
    }
    static void Show(platform::RewardedAd& ad, Reports& reports) {
        ad.Show([&reports](const platform::AdReward& reward) {
            // The amount is cut to a whole number, so a reward of type \"Reward\" and amount 1
            // reads \"reward Reward 1\".
            reports.push_back("reward " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
        });
    }

    // Starts the store and turns each purchase outcome into one line, such as \"complete
    // test.gems\" or \"failed test.gems UserCancelled\". The callbacks stay with the store, so
    // `reports` is in use for as long as purchases can be answered.
    void StartStore(Reports& reports) {
        P().Store().Initialize({[] {}, [](platform::InitializationFailureReason) {},
                                [&reports](const platform::Product& p) { reports.push_back("complete " + p.id); },
                                [&reports](const platform::Product& p, platform::PurchaseFailureReason why) {
                                    reports.push_back("failed " + p.id + " " + std::string(engine::EnumName(why)));
                                },
                                [&reports](const platform::Product& p) { reports.push_back("deferred " + p.id); }});
        Step(2);
        ASSERT_TRUE(P().Store().IsInitialized());
    }

    // Keeps a reference to `reports` in the listener, so one call serves all the sign-ins of a
    // test.
    void ListenToSignIn(Reports& reports) {
        P().GameServices().SetSignInListener({[&reports] { reports.push_back("signed in"); },
                                              [&reports](const std::string& why) { reports.push_back("failed: " + why); }});
    }

    // Being a member, the folder is deleted after TearDown has shut the platform down, so it is
    // there for as long as the platform uses it.
    platform_test::TempFolder data;
};

// Plays the same video once for each button. Both ways open and close it, and the reward is
// reported between the two for \"Watch\" alone.
TEST_F(UserPanelsTest, VideoPanelWatchesOrCloses) {
    const struct {
        const char* button;
        Reports reports;
    } cases[] = {
        {"Watch", {"opened", "reward Reward 1", "closed"}},
        {"Close", {"opened", "closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Reports reports;
        auto ad = LoadAd(reports);
        ASSERT_TRUE(ad) << "the load is no player's choice and succeeds";
        EXPECT_FALSE(PanelOpen());
        Show(*ad, reports);
        Step();
        ASSERT_TRUE(PanelOpen());
        EXPECT_EQ(Title(), "Video ad");
        EXPECT_EQ(Text(), "Rewarded video: unit-reward");
        EXPECT_EQ(Buttons(), (Reports{"Watch", "Close"}));
        // Many more frames than an answer needs, to show that the panel does not choose by itself
        // after a while.
        Step(30);
        EXPECT_TRUE(reports.empty()) << "the video waits for the player";

        ASSERT_TRUE(Choose(c.button));
        EXPECT_FALSE(PanelOpen());
        EXPECT_TRUE(reports.empty()) << "the answer comes on the frame after the click";
        Step();
        EXPECT_EQ(reports, c.reports);
        // The events refer to this pass's `reports`, which is gone when the pass ends, so they are
        // detached first.
        ad->SetEvents({});
    }
    EXPECT_EQ(AllErrors(), "");
}

// Takes the three ways out of a purchase in turn. A cancelled and a declined payment both arrive
// through the failure callback and differ in the reason alone.
TEST_F(UserPanelsTest, PurchasePanelBuysCancelsOrFails) {
    Reports reports;
    StartStore(reports);
    const struct {
        const char* button;
        const char* report;
    } cases[] = {
        {"Buy", "complete test.gems"},
        {"Cancel", "failed test.gems UserCancelled"},
        {"Fail", "failed test.gems PaymentDeclined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The store's callbacks write to the same list in every pass, so the line from the pass
        // before has to go.
        reports.clear();
        P().Store().InitiatePurchase("test.gems");
        Step();
        EXPECT_EQ(Title(), "In-app purchase");
        EXPECT_EQ(Text(), "Purchase: Bag of Gems 1,99 €");
        EXPECT_EQ(Buttons(), (Reports{"Buy", "Cancel", "Fail"}));
        ASSERT_TRUE(Choose(c.button));
        Step();
        EXPECT_EQ(reports, Reports{c.report});
        EXPECT_FALSE(PanelOpen());
    }
    // The record holds one line per purchase, so counting line ends counts purchases: three
    // attempts with one \"Buy\" give 1.
    const std::string purchases = platform_test::ReadText(data / "services" / "purchases.jsonl");
    EXPECT_EQ(std::count(purchases.begin(), purchases.end(), '\n'), 1) << "only the bought one is recorded";
}

TEST_F(UserPanelsTest, SignInAndConsentPanels) {
    Reports reports;
    ListenToSignIn(reports);
    // The failure comes first because a successful sign-in leaves the player authenticated, and
    // the check for false would then have nothing to show.
    for (const auto& [button, report, signedIn] : {std::tuple{"Fail", "failed: sign-in failed", false},
                                                   std::tuple{"Sign in", "signed in", true}}) {
        SCOPED_TRACE(button);
        reports.clear();
        P().GameServices().Authenticate(platform::SignInKind::UserStarted);
        Step();
        EXPECT_EQ(Text(), "Sign in to game services");
        EXPECT_EQ(Buttons(), (Reports{"Sign in", "Fail"}));
        ASSERT_TRUE(Choose(button));
        Step();
        EXPECT_EQ(reports, Reports{report});
        EXPECT_EQ(P().GameServices().IsAuthenticated(), signedIn);
    }

    platform::Consent& consent = P().Consent();
    for (const auto& [button, canRequestAds] : {std::pair{"Decline", false}, std::pair{"Consent", true}}) {
        SCOPED_TRACE(button);
        // The pass before ends with the status Obtained, so the choice is cleared to make the form
        // required again.
        consent.Reset();
        consent.RequestInfoUpdate({}, {});
        Step(2);
        ASSERT_EQ(consent.Status(), platform::ConsentStatus::Required);
        // Two levels are needed here: the outer optional tells whether the callback ran at all,
        // and the ConsentError inside it equals nullopt when there was no error.
        std::optional<platform::ConsentError> dismissed;
        consent.LoadAndShowFormIfRequired([&dismissed](const platform::ConsentError& error) { dismissed = error; });
        Step();
        EXPECT_EQ(Text(), "Consent to personalised ads");
        EXPECT_EQ(Buttons(), (Reports{"Consent", "Decline"}));
        ASSERT_TRUE(Choose(button));
        Step();
        ASSERT_TRUE(dismissed.has_value());
        EXPECT_EQ(*dismissed, std::nullopt) << "either choice is a dismissal without error";
        // The status says that the player has chosen, not what. After \"Decline\" it is Obtained
        // as well, and CanRequestAds is what tells the two choices apart.
        EXPECT_EQ(consent.Status(), platform::ConsentStatus::Obtained);
        EXPECT_EQ(consent.CanRequestAds(), canRequestAds);
    }
}

// Makes two requests of different services before a frame has run. The purchase was asked for
// first and shows first, while the sign-in waits for its turn.
TEST_F(UserPanelsTest, RequestsQueueOneAfterAnother) {
    Reports reports;
    StartStore(reports);
    ListenToSignIn(reports);
    P().Store().InitiatePurchase("test.gems");
    P().GameServices().Authenticate(platform::SignInKind::Automatic);
    Step();
    EXPECT_EQ(engine::FindObjectsOfType<engine::UIRoot>().size(), 1u) << "one panel at a time";
    EXPECT_EQ(Text(), "Purchase: Bag of Gems 1,99 €");

    ASSERT_TRUE(Choose("Cancel"));
    // No step stands between the click and this check, so the next panel has to be up by the time
    // the click is done.
    EXPECT_EQ(Text(), "Sign in to game services") << "the next request shows as the first closes";
    Step();
    // The sign-in is on screen but not yet answered, so it must not have reported anything.
    EXPECT_EQ(reports, Reports{"failed test.gems UserCancelled"});
    ASSERT_TRUE(Choose("Sign in"));
    Step();
    EXPECT_EQ(reports, (Reports{"failed test.gems UserCancelled", "signed in"}));
    EXPECT_FALSE(PanelOpen());
}

// Two fingers press different buttons of the first panel at once while a second video waits behind
// it. The first press decides, and the other must neither answer the first video again nor close
// the second one.
TEST_F(UserPanelsTest, TwoClicksInOneFrameAnswerOnlyTheirOwnPanel) {
    Reports first, second;
    auto a = LoadAd(first);
    auto b = LoadAd(second);
    ASSERT_TRUE(a && b);
    Show(*a, first);
    Show(*b, second);
    Step();
    // Both points are worked out while the first panel is up, because the touches themselves may
    // replace it by the second.
    const engine::Vector2 watch = ScreenPointOf(ButtonPath("Watch"));
    const engine::Vector2 close = ScreenPointOf(ButtonPath("Close"));
    ui().TouchDown(watch, 0);
    ui().TouchUp(watch, 0);
    ui().TouchDown(close, 1);
    ui().TouchUp(close, 1);
    Step(3);  // the presses, the releases (held back a frame), the answers
    // A second answer from the \"Close\" touch would show here as a further \"closed\".
    EXPECT_EQ(first, (Reports{"opened", "reward Reward 1", "closed"}));
    EXPECT_TRUE(second.empty()) << "the second video's panel came after the touches";
    EXPECT_TRUE(PanelOpen());

    ASSERT_TRUE(Choose("Close"));
    Step();
    EXPECT_EQ(second, (Reports{"opened", "closed"}));
    // Both lists are locals of this test, so the events that write to them are detached before it
    // ends.
    a->SetEvents({});
    b->SetEvents({});
}

// Puts a game button under an open panel and follows it through three stages: the panel takes the
// touch, the panel survives the loading of another scene, and the button works again once the
// panel has closed.
TEST_F(UserPanelsTest, PanelIsModalOnTopAndOutlivesASceneSwitch) {
    bool gameClicked = false;
    // The collider has the size of the texture, so a click on the button's middle would hit it if
    // nothing lay above.
    const std::string playButton = R"({"name": "Play", "layer": 5, "components": [
        {"type": "UITexture", "width": 300, "height": 120}, {"type": "BoxCollider", "size": [300, 120, 1]},
        {"type": "UIButton"}]})";
    // Looks the button up at each call, because loading the UI a second time makes a new button
    // without the handler.
    auto bindPlay = [&] {
        engine::EventDelegate::Add(UiDriver::FindObject("UI Root/Play")->GetComponent<engine::UIButton>()->onClick,
                                   [&gameClicked] { gameClicked = true; });
    };
    LoadUi(playButton);
    bindPlay();
    Reports reports;
    ListenToSignIn(reports);
    P().GameServices().Authenticate(platform::SignInKind::UserStarted);
    Step();

    // The panel's camera draws last; the game's camera, though it sees every layer, has the
    // panel out of its view.
    const engine::UiDrawList& drawn = engine::UISystem::Current()->drawList();
    // One camera belongs to the game's UI and one to the panel. The list is in drawing order, so
    // the back entry is the one on top.
    ASSERT_EQ(drawn.cameras.size(), 2u);
    EXPECT_EQ(drawn.cameras.back().depth, platform::kServicePanelCameraDepth);
    // Being in a camera's list is not enough: the text's origin must also lie inside the viewport.
    // That is how the game's camera can cover the panel's layer and still not show it.
    auto shows = [](const engine::UiCameraDraw& camera, const std::string& text) {
        return std::any_of(camera.texts.begin(), camera.texts.end(), [&](const engine::UiText& t) {
            return t.text == text && camera.viewport.Contains(t.origin);
        });
    };
    EXPECT_TRUE(shows(drawn.cameras.back(), "Sign in to game services"));
    EXPECT_FALSE(shows(drawn.cameras.front(), "Sign in to game services"));

    // Click reports true although the button does not get the touch, so the flag below is the real
    // check.
    EXPECT_TRUE(Click("UI Root/Play"));
    EXPECT_FALSE(gameClicked) << "the backdrop takes the touch";

    LoadSceneFromText("Elsewhere", R"({"name": "Elsewhere"})");
    // First makes sure that the old scene is really gone, so that finding the panel afterwards
    // means something.
    EXPECT_EQ(UiDriver::FindObject("UI Root/Play"), nullptr);
    EXPECT_EQ(Text(), "Sign in to game services");
    ASSERT_TRUE(Choose("Sign in"));
    Step();
    EXPECT_EQ(reports, Reports{"signed in"});

    LoadUi(playButton);
    bindPlay();
    EXPECT_TRUE(Click("UI Root/Play"));
    EXPECT_TRUE(gameClicked) << "a closed panel leaves the game's touches alone";
    EXPECT_EQ(AllErrors(), "");
}

// A load is not a player's choice, so even in user mode its answer is taken from the script's
// queue, with no panel and within one frame.
TEST_F(UserPanelsTest, DecisionsNoPlayerSeesComeFromTheScript) {
    P().Script().Queue(ServiceDecision::AdLoad, ServiceAnswer::Fail("No fill"));
    std::string error;
    bool answered = false;
    P().Ads().Load("unit-reward", [&](std::shared_ptr<platform::RewardedAd>, const std::string& e) {
        answered = true;
        error = e;
    });
    EXPECT_FALSE(PanelOpen());
    Step();
    EXPECT_TRUE(answered);
    EXPECT_EQ(error, "No fill");
}

TEST_F(UserPanelsTest, ShutdownClosesAnOpenPanel) {
    P().GameServices().Authenticate(platform::SignInKind::UserStarted);
    Step();
    ASSERT_TRUE(PanelOpen());
    // TearDown shuts down once more after this, so a second Shutdown has to be harmless.
    platform::Shutdown();
    Step();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(AllErrors(), "");
}

// Uses no fixture, since the first check needs a time when no world exists. The platform is then
// configured three times in one world, to show that the mode decides as well.
TEST(UserPanelsInstall, OnlyInUserModeWithAWorld) {
    platform_test::TempFolder data;
    platform::Configure({.dataDir = data.Path().string(), .servicesMode = "user"});
    EXPECT_FALSE(platform::InstallUserPanels()) << "no world runs yet";
    {
        // The component types are registered before the world is made. The block ends the world
        // before the final Shutdown.
        engine::RegisterComponents();
        engine::World world;
        EXPECT_TRUE(platform::InstallUserPanels());
        platform::Configure({.dataDir = data.Path().string(), .servicesMode = "scripted"});
        EXPECT_FALSE(platform::InstallUserPanels());
        // Leaves servicesMode out, so the mode follows from not being headless.
        platform::Configure({.dataDir = data.Path().string(), .headless = false});
        EXPECT_EQ(platform::Current().Mode(), platform::ServiceMode::User) << "the window's default";
        EXPECT_TRUE(platform::InstallUserPanels());
    }
    platform::Shutdown();
}

}  // namespace
