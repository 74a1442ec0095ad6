/*
 * Tests the consent panel on a small scene: when it asks, what its answers do and how the back key
 * ends the game. The decision comes either from the country code in Common, through Initialize(),
 * or from a web server's reply, through CheckEUWebServer(). Both paths end in a visible panel or
 * in the caller's callback, which the fixture counts in agreed. The result is also kept in Prefs
 * and Common, so tests that run several cases reset these values and hide the panels between them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "services/gdpr_controller.h"
#include "tests/services/services_world.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

class LegacyConsentTest : public testing::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        Prefs::Initialize();
        // The controller finds its objects through the "@id" references. The panels are left
        // active here, so that the first check of the country test shows the controller hiding
        // them itself.
        LoadSceneFromText("Consent", R"({"name": "Consent", "children": [
            {"name": "Debug", "id": "debug", "components": [{"type": "UILabel"}]},
            {"name": "IntroPanel", "id": "intro"}, {"name": "SettingPanel", "id": "setting"},
            {"name": "QuitPanel", "id": "quit"}, {"name": "Loading", "id": "loading", "active": false},
            {"name": "IntroClose", "id": "introClose"}, {"name": "SettingClose", "id": "settingClose"},
            {"name": "GDPRController", "components": [{"type": "GDPRController", "debugLabel": "@debug",
              "introGDPRCheckObject": "@intro", "settingGDPRCheckObject": "@setting",
              "settingGDPRAppCloseObject": "@quit", "loadingTopPanel": "@loading",
              "introCloseButton": "@introClose", "settingCloseButton": "@settingClose"}]}]})");
        panel = engine::FindObjectOfType<GDPRController>();
    }

    // Relies on Find() passing over inactive objects: Loading is in the scene all along and yet
    // must count as not shown.
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    // The country has to be in place before Initialize() starts. The count in agreed is not reset
    // here, so it adds up when a test starts the panel twice.
    void Start(const std::string& country, bool intro) {
        Common::gdprCountryCode = country;
        panel->Initialize([this] { ++agreed; }, intro);
    }

    GDPRController* panel = nullptr;
    int agreed = 0;
};

TEST_F(LegacyConsentTest, TheNetworkCountryDecidesWhetherThePanelAsks) {
    struct Case {
        const char* what;
        std::string country;
        bool intro;
        bool agreedBefore;
        const char* panelShown;  // null: the caller goes on at once
        bool inEU;
    };
    // The lower-case "fr" checks that the code is matched whatever its case. "none" and "UN" stand
    // for a country that is not known, and let the caller go on without a panel.
    const std::vector<Case> cases = {
        {"no country", "none", true, false, nullptr, false},
        {"unknown country", "UN", true, false, nullptr, false},
        {"outside the EU", "US", true, false, nullptr, false},
        {"inside, at start-up", "DE", true, false, "IntroPanel", true},
        {"inside, from the settings", "fr", false, false, "SettingPanel", true},
        {"inside, agreed before", "IT", true, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        agreed = 0;
        Prefs::SetBoolean(PrefsKeys::isAgreeGDPR, c.agreedBefore);
        // Set to the opposite of what is expected, so the check at the end passes only if the
        // controller wrote the value.
        Prefs::SetBoolean(PrefsKeys::is_GDPR_EU_Country, !c.inEU);
        EXPECT_FALSE(Shown("IntroPanel") || Shown("SettingPanel") || Shown("QuitPanel") || Shown("Debug"))
            << "hidden until asked";
        Start(c.country, c.intro);
        // Stops just before the wait ends, which is about 1 s at start-up and 0.1 s from the
        // settings. The next 0.06 s crosses that point (0.98 becomes 1.04, 0.08 becomes 0.14), and
        // there the loading overlay must be up.
        StepFor(c.intro ? 0.98f : 0.08f);
        EXPECT_FALSE(Shown("Loading")) << "the wait comes first";
        StepFor(0.06f);
        EXPECT_TRUE(Shown("Loading") || c.country == "none" || c.country == "UN");
        StepFor(0.2f);
        // Either a panel is up and the caller still waits, or the callback has run exactly once.
        EXPECT_EQ(agreed, c.panelShown ? 0 : 1);
        EXPECT_FALSE(Shown("Loading"));
        for (const char* name : {"IntroPanel", "SettingPanel"})
            EXPECT_EQ(Shown(name), c.panelShown && std::string(c.panelShown) == name) << name;
        EXPECT_FALSE(Shown("QuitPanel"));
        if (c.panelShown) {
            EXPECT_FALSE(Shown("IntroClose") || Shown("SettingClose")) << "the panel has no way out but its answers";
        }
        if (c.country != "none" && c.country != "UN") {
            EXPECT_EQ(Prefs::GetBoolean(PrefsKeys::is_GDPR_EU_Country, !c.inEU), c.inEU);
            EXPECT_EQ(Common::isGDPRCountry, c.inEU);
        }
        // Both panels are closed whichever was shown, since the next case begins by checking that
        // they are hidden.
        panel->OnCloseSettingGDPRCheckObject();
        panel->introGDPRCheckObject.get()->SetActive(false);
    }
}

TEST_F(LegacyConsentTest, AgreeingGoesOnAndIsKeptAndRefusingInTheSettingsOffersToQuit) {
    Start("DE", false);
    StepFor(0.5f);
    ASSERT_TRUE(Shown("SettingPanel"));
    panel->OnDisagree();
    EXPECT_TRUE(Shown("QuitPanel"));
    EXPECT_EQ(agreed, 0);
    panel->OnClickCloseAppQuit();  // staying counts as agreeing
    EXPECT_FALSE(Shown("QuitPanel") || Shown("SettingPanel"));
    EXPECT_EQ(agreed, 1);
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::isAgreeGDPR, false));

    // The first half stored the agreement, and with it set no panel would appear, as in the case
    // "agreed before".
    Prefs::SetBoolean(PrefsKeys::isAgreeGDPR, false);
    Start("DE", true);
    StepFor(1.5f);
    ASSERT_TRUE(Shown("IntroPanel"));
    // Sent by name, as a button in a scene would do it, so the text must match the registered
    // method letter for letter.
    panel->SendMessage("OnAgrre");
    EXPECT_FALSE(Shown("IntroPanel"));
    EXPECT_EQ(agreed, 2);
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::isAgreeGDPR, false));
}

TEST_F(LegacyConsentTest, TheBackKeyOnTheStartUpPanelQuitsTheGame) {
    // In this style the child process starts the test program afresh and runs this test up to the
    // exit statement, instead of forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Start("DE", true);
    StepFor(1.5f);
    ASSERT_TRUE(Shown("IntroPanel"));
    // The exit code tells what happened: 0 is the game ending by itself, 1 means the overlay was
    // missing after 0.3 s, and 2 means the game was still running after 0.7 s.
    EXPECT_EXIT(
        {
            PressBack();
            StepFor(0.3f);
            if (!Shown("Loading")) std::exit(1);  // the overlay covers the half second before the end
            StepFor(0.4f);
            std::exit(2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LegacyConsentTest, TheEUCheckAsksThePanelUnlessTheServerSaysOutside) {
    // The server's handler reads this by reference, so one server can give each case its own
    // reply. It is declared before the server and thus outlives it.
    std::string answer;
    platform_test::LoopbackServer server([&answer](httplib::Server& s) {
        s.Get("/eu", [&answer](const httplib::Request&, httplib::Response& r) { r.set_content(answer, "text/plain"); });
        s.set_keep_alive_max_count(1);  // no connection kept open to hold the server's stop
    });
    struct Case {
        const char* what;
        std::string reply;  // empty: the request fails
        bool inEU;
    };
    const std::vector<Case> cases = {{"in the EU", "Y", true}, {"outside", "N", false}, {"no answer", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        agreed = 0;
        // Initialize() is not called in this test, so the callback it would have stored is set by
        // hand.
        panel->onAgree = [this] { ++agreed; };
        answer = c.reply;
        // The server has no handler for "/nothing", so the request comes back as an error. The
        // player then counts as inside the EU and is asked.
        panel->euCheckUrl = c.reply.empty() ? server.Url("/nothing") : server.Url("/eu");
        const std::string errorsBefore = AllErrors();
        bool done = false;
        // Pointer and flag are passed as arguments, because a coroutine copies its parameters into
        // its own frame, while captures would stay behind in the lambda object.
        auto check = [](GDPRController* p, bool* finished) -> engine::Co {
            co_await p->CheckEUWebServer();
            *finished = true;
        };
        panel->StartCoroutine(check(panel, &done));
        // The reply arrives in real time and not in game time, so the loop steps single frames
        // with short sleeps and gives up after ten real seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(Common::isGDPRCountry, c.inEU);
        EXPECT_EQ(Prefs::GetBoolean(PrefsKeys::is_GDPR_EU_Country, !c.inEU), c.inEU);
        EXPECT_EQ(Shown("IntroPanel") || Shown("SettingPanel"), c.inEU);
        EXPECT_EQ(agreed, c.inEU ? 0 : 1);
        EXPECT_EQ(AllErrors().size() > errorsBefore.size(), c.reply.empty()) << "a failed check is logged";
        panel->OnCloseSettingGDPRCheckObject();
        panel->introGDPRCheckObject.get()->SetActive(false);
    }
}

}  // namespace
}  // namespace game
