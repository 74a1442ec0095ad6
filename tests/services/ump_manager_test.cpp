/*
 * Checks how UmpManager turns the consent service's answers into a yes or no for the start-up, the
 * region flag and the kind of ad requests. A test picks a country, queues the outcomes of the
 * update, form load and form, starts a check or shows the form, and steps a few frames until the
 * callbacks have run. Consent outlives a platform restart, so the order of cases matters.
 */
#include <gtest/gtest.h>

#include <optional>

#include "services/ump_manager.h"
#include "tests/services/services_world.h"

namespace game {
namespace {

using platform::ServiceAnswer;
using platform::ServiceDecision;
using AdRequests = UmpManager::AdRequests;

class ConsentTest : public testing::ServicesWorld {
protected:
    UmpManager& ump() { return *UmpManager::Instance(); }

    // A fresh run of the game in a country inside (de) or outside (us) the consent region.
    void StartIn(const char* country) {
        platform::PlatformOptions options;
        options.country = country;
        temporaryPlatform().Restart(options);
    }

    // The start-up check: its answers (at most one expected) after a few frames.
    std::vector<bool> Check() {
        std::vector<bool> answers;
        ump().OnCheck([&answers](bool agreed) { answers.push_back(agreed); });
        // OnCheck must return before it answers, even when the outcome is already queued.
        EXPECT_TRUE(answers.empty()) << "the service answers on a later frame";
        Step(4);
        return answers;
    }
};

TEST_F(ConsentTest, TheStartUpCheckAnswersByTheConsentStatus) {
    struct Case {
        const char* what;
        const char* country;
        ServiceAnswer update;
        std::optional<ServiceAnswer> form;
        bool answer;
        bool isEU;
        AdRequests ads;
    };
    const std::vector<Case> cases = {
        {"outside the region", "us", ServiceAnswer::Succeed(), std::nullopt, true, false, AdRequests::Personalised},
        {"the form, consented", "de", ServiceAnswer::Succeed(), ServiceAnswer::Succeed(), true, true, AdRequests::Personalised},
        {"consented before", "de", ServiceAnswer::Succeed(), std::nullopt, true, true, AdRequests::Personalised},
        {"the form, declined", "de", ServiceAnswer::Succeed(), ServiceAnswer::Cancelled(), false, true,
         AdRequests::NonPersonalised},
        {"the form failed", "de", ServiceAnswer::Succeed(), ServiceAnswer::Fail("form error"), false, true,
         AdRequests::NotRequested},
        {"the update failed", "de", ServiceAnswer::Unreachable(), std::nullopt, false, true, AdRequests::NotRequested},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartIn(c.country);
        // This case needs the consent given in the case before it, which the restart keeps. A
        // reset here would bring the form back.
        if (std::string(c.what) != "consented before") platform::Current().Consent().Reset();
        Queue(ServiceDecision::ConsentUpdate, c.update);
        // Queued only where the case expects a form, so that no unused answer is left in the
        // script.
        if (c.form) Queue(ServiceDecision::ConsentForm, *c.form);
        EXPECT_EQ(Check(), std::vector<bool>{c.answer});
        EXPECT_EQ(ump().isEU(), c.isEU) << "an update error leaves isEU as the case before set it";
        EXPECT_EQ(ump().adRequests(), c.ads);
        EXPECT_FALSE(ump().mLoad);
    }
}

// The form never answers, so mLoad stays true. The second check must neither call back nor show
// another form, which keeps the count at 1.
TEST_F(ConsentTest, ACheckWhileTheFormIsUpEndsWithoutAnAnswer) {
    StartIn("de");
    Queue(ServiceDecision::ConsentForm, ServiceAnswer::Never());
    std::vector<bool> first = Check();
    EXPECT_TRUE(first.empty()) << "the form is still up";
    EXPECT_TRUE(ump().mLoad);
    EXPECT_TRUE(Check().empty());
    EXPECT_EQ(CallCount("consent.LoadAndShowFormIfRequired()"), 1);
}

// A form that cannot load still calls back, so a caller waiting for it can go on. It changes no
// consent: the last case expects Personalised because the case before it ended that way.
TEST_F(ConsentTest, TheFormShownAgainCallsBackWhenDismissedOrWhenItCannotLoad) {
    StartIn("de");
    Check();
    struct Case {
        const char* what;
        ServiceAnswer load;
        std::optional<ServiceAnswer> form;
        AdRequests ads;
    };
    const std::vector<Case> cases = {
        {"declined now", ServiceAnswer::Succeed(), ServiceAnswer::Cancelled(), AdRequests::NonPersonalised},
        {"consented now", ServiceAnswer::Succeed(), ServiceAnswer::Succeed(), AdRequests::Personalised},
        {"the form does not load", ServiceAnswer::Fail("no form"), std::nullopt, AdRequests::Personalised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Queue(ServiceDecision::ConsentFormLoad, c.load);
        if (c.form) Queue(ServiceDecision::ConsentForm, *c.form);
        int callbacks = 0;
        ump().Show([&callbacks] { ++callbacks; });
        Step(4);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(ump().mLoad);
        EXPECT_EQ(ump().adRequests(), c.ads);
    }
}

// The second call is dropped and not put in a queue: the form is loaded once, and neither callback
// runs while that load has no answer.
TEST_F(ConsentTest, ASecondShowWhileTheFormLoadsIsIgnored) {
    Queue(ServiceDecision::ConsentFormLoad, ServiceAnswer::Never());
    int first = 0, second = 0;
    ump().Show([&first] { ++first; });
    ump().Show([&second] { ++second; });
    Step(4);
    EXPECT_EQ(first + second, 0);
    EXPECT_EQ(CallCount("consent.LoadForm()"), 1);
}

// A run in us normally skips the form and leaves isEU false. The test check resets the consent and
// asks for the EEA, so the form appears and isEU turns true.
TEST_F(ConsentTest, TheTestCheckForcesTheRegionWithTestDevices) {
    StartIn("us");
    std::vector<bool> answers;
    ump().ShowPrivacyOptionsTest([&answers](bool agreed) { answers.push_back(agreed); }, true, "device-1");
    Step(4);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the form is consented to by the script's default";
    EXPECT_TRUE(ump().isEU());
    EXPECT_EQ(CallCount("consent.Reset()"), 1);
    EXPECT_EQ(CallCount("consent.RequestInfoUpdate(EEA)"), 1);
}

}  // namespace
}  // namespace game
