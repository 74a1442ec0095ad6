/*
 * Tests how a screen asks the login manager for a sign-in and hears back through a method called
 * by name on its object. If the answer is already known, it comes within the same call; otherwise
 * the loading object stays visible while the services are asked, and the answer follows some steps
 * later. The manager holds one waiting request at a time, which the tests with two requests depend
 * on. An automatic attempt runs at Initialize(), so tests that need a signed-out player queue a
 * refusal for it first.
 */
#include <gtest/gtest.h>

#include "services/cloud_save_manager.h"
#include "services/login_manager.h"
#include "tests/services/services_world.h"

namespace game {
namespace {

using platform::ServiceAnswer;
using platform::ServiceDecision;

// A screen whose answer asks for sign-in again, as a waiting room that retries would.
class AskingAgain : public engine::Behaviour {
public:
    int firstAnswers = 0;
    int secondAnswers = 0;
    // Asks again while the manager is still delivering the first answer, which is the moment at
    // which a new request could be wiped out by the clearing of the old one.
    void FirstAnswer() {
        ++firstAnswers;
        LoginManager::Instance()->LoginCheck(nullptr, &gameObject(), "SecondAnswer", true);
    }
    void SecondAnswer() { ++secondAnswers; }
    // Answers are delivered by method name, so both methods have to be registered under the names
    // passed to LoginCheck().
    static void Describe(engine::TypeInfo<AskingAgain>& t) {
        t.Method("FirstAnswer", &AskingAgain::FirstAnswer).Method("SecondAnswer", &AskingAgain::SecondAnswer);
    }
};

class LoginTest : public testing::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        // Registered before a test adds the component, so that its methods can be found by name.
        engine::RegisterComponent<AskingAgain>("AskingAgain");
    }
    LoginManager& login() { return *LoginManager::Instance(); }

    void SignIn() {
        login().Initialize();
        Step(3);
        ASSERT_TRUE(LoginManager::Instance()->IsSignedIn());
        // Drops the calls of the automatic attempt, so an empty list later means that the request
        // itself asked nothing of the services.
        ClearCalls();
    }
    std::string FailureLine() const { return Line("UI_DialogTitleMessage", "SYSTEM_MSG_GooglePlayUnableConnect"); }
};

TEST_F(LoginTest, AScreenAskingWhileSignedInHearsInTheSameCall) {
    SignIn();
    // Switched on by hand, because the manager must hide it even when it had no need to show it.
    loading->SetActive(true);
    login().LoginCheck(loading, listenerObject, "EndLoginCheck", true);
    EXPECT_EQ(listener->answers, std::vector<std::string>{"EndLoginCheck"});
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(Calls().empty()) << "no attempt is made";
}

TEST_F(LoginTest, AScreenWaitsWithItsLoadingObjectForTheAttemptToEnd) {
    struct Case {
        const char* what;
        ServiceAnswer signIn;
        bool signedIn;
        std::vector<std::string> dialogs;
    };
    const std::vector<Case> cases = {
        {"signed in", ServiceAnswer::Succeed(), true, {}},
        {"the player cancelled", ServiceAnswer::Cancelled(), false, {FailureLine()}},
        {"the services failed", ServiceAnswer::Fail("no connection"), false, {FailureLine()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case signed out: the restart ends the sign-in of the case before, and the
        // queued refusal stops the automatic attempt from renewing it.
        temporaryPlatform().Restart();
        Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("the automatic attempt fails"));
        login().Initialize();
        Step(3);
        ASSERT_FALSE(LoginManager::Instance()->IsSignedIn());
        ASSERT_TRUE(Dialogs().empty()) << "the automatic attempt fails silently";
        listener->answers.clear();
        ClearCalls();

        // Queued after the automatic attempt has used its own refusal, so this answer goes to the
        // attempt the screen asks for.
        Queue(ServiceDecision::SignIn, c.signIn);
        login().LoginCheck(loading, listenerObject, "EndLoginCheck", true);
        // Checked before any step: the attempt has started and the loading object is up, but the
        // screen has not been answered yet.
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_TRUE(listener->answers.empty());
        EXPECT_EQ(Calls(), std::vector<std::string>{"gameServices.Authenticate(user)"});
        Step(3);
        EXPECT_EQ(listener->answers, std::vector<std::string>{"EndLoginCheck"});
        EXPECT_FALSE(loading->activeSelf());
        EXPECT_EQ(LoginManager::Instance()->IsSignedIn(), c.signedIn);
        EXPECT_EQ(DialogLines(), c.dialogs);
        if (c.signedIn) {
            EXPECT_NE(engine::FindObjectOfType<CloudSaveManager>(), nullptr) << "a sign-in makes it";
        }
        // The next case requires that no dialog is open after its silent automatic attempt.
        for (PopupDialogController* dialog : Dialogs()) dialog->OnConfirm();
        Step();
    }
}

TEST_F(LoginTest, OfflineTheAnswerComesAtOnceWithoutAnAttempt) {
    login().Initialize();
    Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("no"));
    Step(3);
    ClearCalls();
    SetOnline(false);
    // No step follows before the checks, so the answer must come from within this call.
    login().LoginCheck(loading, listenerObject, "EndLoginCheck", true);
    EXPECT_EQ(listener->answers, std::vector<std::string>{"EndLoginCheck"});
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(LoginTest, ASecondRequestWhileSigningInReplacesTheFirst) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* otherListener = other->AddComponent<testing::AnswerListener>();
    Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("no"));
    login().Initialize();
    Step(3);
    login().LoginCheck(nullptr, listenerObject, "EndLoginCheck", true);
    // Made before any step, so the first attempt is still open. The first listener is dropped
    // without an answer, and the result goes to the second one.
    login().LoginCheck(nullptr, other, "EndLoginCheck", true);
    Step(3);
    EXPECT_TRUE(listener->answers.empty());
    EXPECT_EQ(otherListener->answers, std::vector<std::string>{"EndLoginCheck"});
}

TEST_F(LoginTest, AnAnswerThatAsksAgainKeepsItsNewRequest) {
    Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("no"));
    login().Initialize();
    Step(3);
    auto* screen = engine::GameObject::Create("Retrying")->AddComponent<AskingAgain>();
    // Meant for the first request's attempt. The request made from inside its answer starts
    // another one, for which nothing is queued.
    Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("still no"));
    login().LoginCheck(nullptr, &screen->gameObject(), "FirstAnswer", true);
    // Twice the usual three steps, as two attempts have to finish one after the other.
    Step(6);
    EXPECT_EQ(screen->firstAnswers, 1);
    EXPECT_EQ(screen->secondAnswers, 1) << "the request made inside the first answer was kept";
}

TEST_F(LoginTest, SigningOutShowsTheFailureOnlineAndLeavesThePlayerSignedIn) {
    SignIn();
    // Dialog and answer both come within the call, and the player stays signed in: a screen that
    // calls LogOut() has to read IsSignedIn() and not take the answer as a sign-out.
    login().LogOut(loading, listenerObject, "EndLoginCheck");
    EXPECT_EQ(DialogLines(), std::vector<std::string>{FailureLine()});
    EXPECT_EQ(listener->answers, std::vector<std::string>{"EndLoginCheck"});
    EXPECT_TRUE(LoginManager::Instance()->IsSignedIn());
    EXPECT_TRUE(Calls().empty()) << "no sign-out is asked of the services";

    Dialogs().front()->OnConfirm();
    Step();
    // Offline the listener is still answered, which makes two answers in total, but no dialog
    // appears. The first dialog was confirmed above so that the empty check counts this call
    // alone.
    SetOnline(false);
    login().LogOut(loading, listenerObject, "EndLoginCheck");
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(listener->answers.size(), 2u);
}

}  // namespace
}  // namespace game
