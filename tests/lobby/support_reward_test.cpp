// The maker's reward claim, posted from the settings window to a server of the test's own on
// 127.0.0.1: what a good reply grants, and that anything else grants nothing.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

#include "foundation/text/string_database.h"
#include "lobby/setting_container.h"
#include "lobby/support_reward_claim.h"
#include "tests/lobby/lobby_world.h"
#include "tests/support/loopback_server.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// The maker's reward endpoint: it answers with whatever the test set, and keeps the last form.
struct RewardServer {
    // Guards the plain fields below: requests are handled on the server's threads while the test
    // changes the answer and reads the form.
    std::mutex mutex;
    // Together with the reply "50" this is a good answer, which tests that never call Answer rely
    // on.
    int status = 200;
    std::string reply = "50";
    std::chrono::milliseconds delay{0};
    std::string idx, gameid, contentType;
    // Atomic, so tests can read it without the lock.
    std::atomic<int> posts{0};

    void Routes(httplib::Server& server) {
        server.Post("/reward_check", [this](const httplib::Request& req, httplib::Response& res) {
            std::chrono::milliseconds wait;
            {
                // One lock covers recording the form and taking the answer, so a request never
                // mixes an old status with a new reply.
                std::lock_guard lock(mutex);
                idx = req.get_param_value("idx");
                gameid = req.get_param_value("gameid");
                contentType = req.get_header_value("Content-Type");
                res.status = status;
                res.set_content(reply, "text/plain");
                // Copied so that the sleep happens after the lock is released; otherwise Answer,
                // Delay and LastForm would block for the whole delay.
                wait = delay;
            }
            // Counted before the sleep, so a request whose client gives up waiting is still
            // counted.
            ++posts;
            std::this_thread::sleep_for(wait);
        });
    }
    void Answer(int newStatus, std::string text) {
        std::lock_guard lock(mutex);
        status = newStatus;
        reply = std::move(text);
    }
    void Delay(std::chrono::milliseconds wait) {
        std::lock_guard lock(mutex);
        delay = wait;
    }
    // The last form's fields: idx, gameid and the content type.
    std::array<std::string, 3> LastForm() {
        std::lock_guard lock(mutex);
        return {idx, gameid, contentType};
    }
};

class SupportRewardTest : public LobbyWorld {
protected:
    void SetUp() override {
        // Keeps a proxy set in the environment from taking the loopback requests. Both spellings
        // are set because clients differ in which one they read.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        LobbyWorld::SetUp();
        // Points the claim at this test's server, once the base setup is done.
        GameDataBase::GetInstance().quorvexGameID_URL = http.Url("/reward_check");
        // 22 characters, of which the claim sends the last 12 as the short id.
        profile().userUUID = "0123456789ABCDEFGHIJKL";
    }

    void OpenSettings() {
        OpenLobby();
        ASSERT_TRUE(Click("UI Root/TopLeftAnchor/SettingButton"));
    }
    SettingContainer& settings() { return *lobby()->settingContainer; }
    // The question, its confirm, then frames until the reply's dialog shows.
    void Claim() {
        ASSERT_TRUE(Click("UI Root/CenterAnchor/SettingContainer/Buttons/SupportButton"));
        auto* question = engine::FindObjectOfType<PopupDialogController>();
        ASSERT_NE(question, nullptr);
        question->OnConfirm();
        // A reply is heard at the start of a frame at the earliest.
        EXPECT_TRUE(OverlayShown()) << "the overlay shows while the claim waits";
        // Lets the confirmed question close, so that the wait below does not take it for the
        // reply's dialog.
        Step();
        AwaitReplyDialog();
    }
    void AwaitReplyDialog() {
        // Real time, not frames, because the server answers on its own thread. The limit turns a
        // lost reply into a failed check instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (DialogCount() == 0 && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(DialogCount(), 1) << "no answer to the claim";
    }
    // Both readers need an open dialog; they use the result of the search without a check.
    static std::string DialogTitle() { return engine::FindObjectOfType<PopupDialogController>()->titleLabel->text(); }
    static std::string DialogText() { return engine::FindObjectOfType<PopupDialogController>()->contextLabel->text(); }

    // Declared before the server that calls into it, so it is built first and destroyed last, and
    // a request still running at teardown finds its fields alive.
    RewardServer server;
    platform_test::LoopbackServer http{[this](httplib::Server& s) { server.Routes(s); }};
};

TEST_F(SupportRewardTest, TheQuestionNamesTheClaimAndItsButton) {
    OpenSettings();
    ASSERT_TRUE(Click("UI Root/CenterAnchor/SettingContainer/Buttons/SupportButton"));
    ASSERT_EQ(DialogCount(), 1);
    EXPECT_EQ(DialogTitle(), StringDatabase::GetString("UI_QuorvexReward"));
    EXPECT_EQ(Text("PopupDialogController(Clone)/Window/Buttons/ConfirmButton/Label"),
              StringDatabase::GetString("UI_QuorvexRewardCheck"));
    engine::FindObjectOfType<PopupDialogController>()->OnCancel();
    Step(2);
    // Cancelling the question sends nothing, even after two more frames.
    EXPECT_EQ(server.posts.load(), 0);
}

TEST_F(SupportRewardTest, AGoodReplyAddsItsDiaStoresThemAndSaysSo) {
    profile().cash = 7;
    OpenSettings();
    Claim();
    const auto form = server.LastForm();
    EXPECT_EQ(form[0], "ABCDEFGHIJKL") << "the short user id";
    EXPECT_EQ(form[1], GameDataBase::GetInstance().quorvexGameID);
    EXPECT_EQ(form[2], "application/x-www-form-urlencoded");
    // 7 + 50. The sum must agree in the live profile, in the stored one and on the lobby's label.
    EXPECT_EQ(profile().cash, 57);
    EXPECT_EQ(StoredProfile().cash, 57);
    EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), "57");
    EXPECT_EQ(settings().supportRewardRequest, 50);
    EXPECT_EQ(DialogTitle(), StringDatabase::GetString("UI_QuorvexRewardSuccessTitle"));
    EXPECT_EQ(DialogText(), "You received [00ff00]50[-] dia from Quorvex support!");
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(SupportRewardTest, AnythingButAWholeNumberInRangeGrantsNothing) {
    struct Case {
        int status;
        std::string reply;
        bool logged;  // a fault, not the maker's plain "no reward"
    };
    // "0" and "-5" are well-formed answers meaning no reward, so they are refused without an
    // error. The others are faults: a bad status even with a valid number, text that is not purely
    // digits, and 100001, one above the largest reward accepted.
    const Case cases[] = {
        {200, "0", false},
        {200, "-5", false},
        {404, "50", true},
        {500, "", true},
        {200, "", true},
        {200, "12abc", true},
        {200, "1e3", true},
        {200, "+5", true},
        {200, "5 5", true},
        {200, "100001", true},
        {200, "99999999999", true},
        {200, std::string(100, '1'), true},  // larger than the reply may be
    };
    profile().cash = 3;
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " \"" + c.reply + "\"");
        server.Answer(c.status, c.reply);
        // Errors pile up over the loop, so each case is judged by the growth since this point.
        const size_t errorsBefore = errors().size();
        Claim();
        EXPECT_EQ(DialogTitle(), StringDatabase::GetString("UI_QuorvexRewardFailTitle"));
        EXPECT_EQ(DialogText(), StringDatabase::GetString("UI_QuorvexRewardFailDesc"));
        EXPECT_EQ(profile().cash, 3);
        EXPECT_EQ(settings().supportRewardRequest, 0);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(errors().size(), errorsBefore + (c.logged ? 1 : 0));
        // The result dialog must be gone before the next case, as Claim looks up the question by
        // type and then expects exactly one dialog.
        engine::FindObjectOfType<PopupDialogController>()->OnConfirm();
        Step(2);
    }
}

TEST_F(SupportRewardTest, BlanksAroundTheNumberAreAllowedAndTheBalanceStopsAtTheLargestInt) {
    // Only 10 below the largest int, so adding the reward would overflow; the balance has to stop
    // at the maximum instead.
    profile().cash = std::numeric_limits<int>::max() - 10;
    // 100000 is the largest reward still accepted, here with a leading space and a trailing line
    // break to be trimmed.
    server.Answer(200, " 100000\r\n");
    OpenSettings();
    Claim();
    EXPECT_EQ(DialogTitle(), StringDatabase::GetString("UI_QuorvexRewardSuccessTitle"));
    EXPECT_EQ(profile().cash, std::numeric_limits<int>::max());
}

TEST_F(SupportRewardTest, AReplyAfterTheWindowClosedIsStillGranted) {
    // Long enough for the window to close while the claim is still waiting.
    server.Delay(300ms);
    OpenSettings();
    ASSERT_TRUE(Click("UI Root/CenterAnchor/SettingContainer/Buttons/SupportButton"));
    // Done by hand instead of through Claim, which would wait for the reply before the window
    // could be closed.
    engine::FindObjectOfType<PopupDialogController>()->OnConfirm();
    Step();
    settings().OnClickCloseSetting();
    AwaitReplyDialog();
    EXPECT_EQ(profile().cash, 50);
    EXPECT_EQ(StoredProfile().cash, 50);
}

TEST_F(SupportRewardTest, OfflineTheClaimFails) {
    OpenSettings();
    platform::Current().Network().SetReachable(false);
    Claim();
    EXPECT_EQ(DialogTitle(), StringDatabase::GetString("UI_QuorvexRewardFailTitle"));
    // The claim fails before any request leaves the device.
    EXPECT_EQ(server.posts.load(), 0);
    platform::Current().Network().SetReachable(true);
}

// The claim on its own, with a short time limit: a reply slower than the limit fails.
TEST_F(SupportRewardTest, ASlowReplyFailsAtTheTimeLimit) {
    server.Delay(1500ms);
    // Starts from the claim's own options and shortens only the limit, so the rest of the request
    // is as in the game.
    platform::HttpOptions options = SupportRewardClaim::Options();
    options.timeLimit = 200ms;
    // Stays empty until the callback runs, which is how the loop below knows that the request has
    // ended.
    std::optional<platform::HttpResult> result;
    SupportRewardClaim::Send(http.Url("/reward_check"), "ABCDEFGHIJKL", "1042",
                             [&](const platform::HttpResult& reply) { result = reply; }, options);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!result && std::chrono::steady_clock::now() < deadline) {
        // Frames must keep running, since results are delivered on a frame.
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, platform::HttpError::Timeout);
    std::string why;
    // A failed request yields no reward, and the reason names the error for the log.
    EXPECT_FALSE(SupportRewardClaim::Reward(*result, &why));
    EXPECT_NE(why.find("Timeout"), std::string::npos) << why;
}

}  // namespace
}  // namespace game::testing
