/*
 * Checks the consent flow from information update to form to permission for ads, with the region,
 * the network and the form's answer under the test's control. A test writes its configuration,
 * starts the platform, then runs each call through Answer, which steps frames until the callback
 * has had time to run. An update decides whether consent is required, and a form shown afterwards
 * turns Required into Obtained. Status and choice live in the test's folder, so a second Start
 * shows what survives a restart.
 */
#include "services_test_support.h"

namespace {

using platform::ConsentError;
using platform::ConsentStatus;
using platform::DebugGeography;
using platform::ServiceAnswer;
using platform::ServiceDecision;

// The answer of a call that answered: no error, or this error.
const std::optional<ConsentError> Succeeded{ConsentError{}};
std::optional<ConsentError> FailedWith(const std::string& error) { return ConsentError(error); }

class ConsentTest : public platform_test::ScriptedPlatformTest {
protected:
    // The region is written before Start so that the new run finds it. A test may call this twice
    // to change region, and the folder keeps its saved consent state in between.
    void StartIn(const char* region) {
        platform_test::WriteText(folder / "services.json", std::string("{\"consentRegion\": \"") + region + "\"}");
        Start();
    }

    // Runs a call that answers through a ConsentCallback; nullopt inside when it never answered.
    std::optional<ConsentError> Answer(const std::function<void(platform::ConsentCallback)>& call) {
        // Two levels of optional: the outer one is empty when no callback came, the inner one is
        // empty when the callback reported success. Comparing with Succeeded therefore demands an
        // answer as well as the absence of an error.
        std::optional<ConsentError> answer;
        call([&answer](const ConsentError& error) { answer = error; });
        EXPECT_FALSE(answer) << "answers come on a later frame";
        Frames(3);
        return answer;
    }

    std::optional<ConsentError> Update(platform::ConsentRequest request = {}) {
        return Answer([&](platform::ConsentCallback done) { P().Consent().RequestInfoUpdate(request, done); });
    }

    std::optional<ConsentError> ShowIfRequired() {
        return Answer([&](platform::ConsentCallback done) { P().Consent().LoadAndShowFormIfRequired(done); });
    }
};

TEST_F(ConsentTest, OutsideTheRegionConsentIsNotRequired) {
    StartIn("other");
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Unknown);
    EXPECT_EQ(Update(), Succeeded);
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(P().Consent().CanRequestAds());
    // A declining answer is queued as bait. If the form were shown, the answer would be used up
    // and Pending would drop from 1 to 0.
    Script().Queue(ServiceDecision::ConsentForm, ServiceAnswer::Cancelled());
    EXPECT_EQ(ShowIfRequired(), Succeeded) << "no form is needed, so it is not shown";
    EXPECT_EQ(Script().Pending(ServiceDecision::ConsentForm), 1u);
}

TEST_F(ConsentTest, InTheRegionTheFormAsksAndConsentIsKeptAcrossRuns) {
    StartIn("eea");
    ASSERT_EQ(Update(), Succeeded);
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Required);
    EXPECT_FALSE(P().Consent().CanRequestAds());
    EXPECT_EQ(ShowIfRequired(), Succeeded);
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(P().Consent().CanRequestAds());

    // Starts a second run over the same folder; the status must be there before any update is
    // requested.
    Start();
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Obtained) << "the status is remembered";
    ASSERT_EQ(Update(), Succeeded);
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(P().Consent().CanRequestAds());
}

TEST_F(ConsentTest, DecliningRecordsTheChoiceAndForbidsAds) {
    StartIn("eea");
    Update();
    Script().Queue(ServiceDecision::ConsentForm, ServiceAnswer::Cancelled());
    EXPECT_EQ(ShowIfRequired(), Succeeded);
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Obtained);
    // Obtained means the user has answered, not that they agreed. Code that wants ads has to ask
    // CanRequestAds, since Status is the same after consent and after refusal.
    EXPECT_FALSE(P().Consent().CanRequestAds());

    P().Consent().Reset();
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Unknown);
    Update();
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Required) << "a reset asks again";
}

TEST_F(ConsentTest, FailuresOfflineAndSilenceOfTheUpdateAndTheForm) {
    StartIn("eea");
    Script().Queue(ServiceDecision::ConsentUpdate, ServiceAnswer::Fail("Internal error 3"));
    EXPECT_EQ(Update(), FailedWith("Internal error 3"));
    // A failed update leaves the status as it was, here still Unknown.
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Unknown);

    P().Network().SetReachable(false);
    std::optional<ConsentError> offline = Update();
    // Checks both levels: an answer came, and it carries an error. Only then can value() below be
    // read.
    ASSERT_TRUE(offline && *offline);
    EXPECT_NE(offline->value().find("network"), std::string::npos);
    P().Network().SetReachable(true);

    Script().Queue(ServiceDecision::ConsentUpdate, ServiceAnswer::Never());
    EXPECT_EQ(Update(), std::nullopt);
    Frames(30);

    // No answer is queued for this update, so it succeeds and brings the status to Required, which
    // the form needs in order to be shown.
    Update();
    Script().Queue(ServiceDecision::ConsentForm, ServiceAnswer::Fail("form unavailable"));
    EXPECT_EQ(ShowIfRequired(), FailedWith("form unavailable"));
    // A form that fails to appear records no choice, so consent is still owed.
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Required);
    Script().Queue(ServiceDecision::ConsentForm, ServiceAnswer::Never());
    EXPECT_EQ(ShowIfRequired(), std::nullopt);
}

TEST_F(ConsentTest, TestGeographyOverridesTheRegion) {
    StartIn("other");
    EXPECT_EQ(Update({.debugGeography = DebugGeography::EEA}), Succeeded);
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Required);
    StartIn("eea");
    // The earlier run left Required in the folder; the new update replaces it with NotRequired.
    EXPECT_EQ(Update({.debugGeography = DebugGeography::NotEEA}), Succeeded);
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::NotRequired);
}

TEST_F(ConsentTest, RegionFollowsTheNetworkCountryWhenNotConfigured) {
    // This test writes no consentRegion, so the country decides. Upper case DE and lower case kr
    // cover both spellings.
    Start({.country = "DE"});
    Update();
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Required);
    Start({.country = "kr"});
    Update();
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::NotRequired);
}

TEST_F(ConsentTest, LoadedFormShowsAndRecordsTheAnswer) {
    StartIn("eea");
    Update();
    // Only one failure is queued: the first load uses it up and the second gets the default
    // answer.
    Script().Queue(ServiceDecision::ConsentFormLoad, ServiceAnswer::Fail("no form"));
    std::shared_ptr<platform::ConsentForm> form;
    ConsentError loadError;
    auto load = [&] {
        // Clears the form of an earlier load, so a non-null pointer afterwards can only come from
        // this one.
        form.reset();
        P().Consent().LoadForm([&](std::shared_ptr<platform::ConsentForm> loaded, const ConsentError& error) {
            form = std::move(loaded);
            loadError = error;
        });
        Frames(3);
    };
    load();
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(loadError, std::optional<std::string>("no form"));
    load();
    ASSERT_TRUE(form);
    // Loading and showing are separate steps here; the consent is recorded once the form is shown
    // and answered.
    EXPECT_EQ(Answer([&](platform::ConsentCallback done) { form->Show(done); }), Succeeded);
    EXPECT_TRUE(P().Consent().CanRequestAds());
    EXPECT_EQ(CallLines().back(), "consent.ShowForm()");
}

TEST_F(ConsentTest, DamagedStateIsReportedAndStartsUnknown) {
    // "Maybe" is not a status the service accepts. The file has to be in place, and the log
    // capture active, before Start reads the state.
    platform_test::WriteText(folder / "services/consent.json", R"({"status": "Maybe", "choice": "none"})");
    platform_test::LogCapture log;
    Start();
    EXPECT_EQ(P().Consent().Status(), ConsentStatus::Unknown);
    EXPECT_TRUE(log.ErrorContains("consent state"));
}

}  // namespace
