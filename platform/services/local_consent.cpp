/*
 * Keeps two linked values, the consent status and the player's choice, and saves them after each
 * change. RequestInfoUpdate works out the status from the region and the choice, a form answer
 * sets the choice, and CanRequestAds reads both. Forms reach the player either directly through
 * LoadAndShowFormIfRequired or as an object from LoadForm, and both routes end in ApplyFormAnswer.
 * Results come back through the context's Ask or Later.
 */
#include "platform/services/local_consent.h"

namespace platform {

namespace {

// Being offline takes precedence over the answer's own text; the fallback is used when that text
// is empty.
ConsentError ErrorOf(const ServiceAnswer& answer, const char* fallback) {
    if (answer.kind == AnswerKind::Offline) return std::string("the network is not reachable");
    return answer.text.empty() ? std::string(fallback) : answer.text;
}

class LocalConsentForm : public ConsentForm {
public:
    LocalConsentForm(ServiceContext& context, LocalConsent& consent) : context_(context), consent_(consent) {}

    void Show(ConsentCallback onDismissed) override {
        context_.Record("consent", "ShowForm");
        context_.Ask({ServiceDecision::ConsentForm, ""}, [this, onDismissed](const ServiceAnswer& answer) {
            consent_.ApplyFormAnswer(answer, onDismissed);
        });
    }

private:
    ServiceContext& context_;
    LocalConsent& consent_;
};
}  // namespace

LocalConsent::LocalConsent(ServiceContext& context, bool regionNeedsConsent)
    : context_(context), file_(context.StateFile("consent.json", "consent state")),
      regionNeedsConsent_(regionNeedsConsent) {
    nlohmann::json state = file_.Load();
    if (state.empty()) return;
    std::optional<ConsentStatus> status;
    std::optional<ConsentChoice> choice;
    if (state.contains("status") && state["status"].is_string())
        status = engine::EnumTryParse<ConsentStatus>(state["status"].get<std::string>());
    if (state.contains("choice") && state["choice"].is_string())
        choice = engine::EnumTryParse<ConsentChoice>(state["choice"].get<std::string>());
    // Both values must parse before either is applied, so a half-readable file leaves the defaults
    // Unknown and None in place.
    if (!status || !choice) {
        file_.Reject("\"status\" or \"choice\" is missing or unknown");
        return;
    }
    status_ = *status;
    choice_ = *choice;
}

bool LocalConsent::CanRequestAds() const {
    // Obtained means that the player has answered, not that they agreed, so the choice has to be
    // checked as well.
    return status_ == ConsentStatus::NotRequired || (status_ == ConsentStatus::Obtained && choice_ == ConsentChoice::Consented);
}

void LocalConsent::RequestInfoUpdate(const ConsentRequest& request, ConsentCallback onUpdated) {
    context_.Record("consent", "RequestInfoUpdate", std::string(engine::EnumName(request.debugGeography)));
    // A test geography of EEA forces the need and NotEEA rules it out; the region counts when the
    // geography is Disabled.
    bool needsConsent = request.debugGeography == DebugGeography::EEA ||
                        (request.debugGeography == DebugGeography::Disabled && regionNeedsConsent_);
    context_.Ask({ServiceDecision::ConsentUpdate, ""}, [this, needsConsent, onUpdated](const ServiceAnswer& answer) {
        ConsentError error;
        if (answer.kind == AnswerKind::Success) {
            // An earlier choice survives an update: with consent needed, None gives Required,
            // while Declined gives Obtained and the player is not asked again. A failed update
            // leaves the status as it was.
            status_ = !needsConsent ? ConsentStatus::NotRequired
                      : choice_ == ConsentChoice::None ? ConsentStatus::Required
                                                : ConsentStatus::Obtained;
            Save();
        } else {
            error = ErrorOf(answer, "the consent information could not be updated");
        }
        if (onUpdated) onUpdated(error);
    });
}

void LocalConsent::LoadAndShowFormIfRequired(ConsentCallback onDismissed) {
    context_.Record("consent", "LoadAndShowFormIfRequired");
    if (status_ != ConsentStatus::Required) {
        // The answer goes through Later even though it is known already, so the callback is handed
        // over in the same way as after a form.
        context_.Later([onDismissed] {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    context_.Ask({ServiceDecision::ConsentForm, ""},
                 [this, onDismissed](const ServiceAnswer& answer) { ApplyFormAnswer(answer, onDismissed); });
}

void LocalConsent::LoadForm(FormCallback onLoaded) {
    context_.Record("consent", "LoadForm");
    context_.Ask({ServiceDecision::ConsentFormLoad, ""}, [this, onLoaded](const ServiceAnswer& answer) {
        if (!onLoaded) return;
        if (answer.kind == AnswerKind::Success)
            onLoaded(std::make_shared<LocalConsentForm>(context_, *this), std::nullopt);
        else
            onLoaded(nullptr, ErrorOf(answer, "the consent form could not be loaded"));
    });
}

void LocalConsent::ApplyFormAnswer(const ServiceAnswer& answer, const ConsentCallback& onDismissed) {
    ConsentError error;
    // Cancel counts as a valid answer, a refusal, and is stored without an error. Other kinds
    // change nothing and report an error.
    if (answer.kind == AnswerKind::Success || answer.kind == AnswerKind::Cancel) {
        choice_ = answer.kind == AnswerKind::Success ? ConsentChoice::Consented : ConsentChoice::Declined;
        // A form from LoadForm can be shown in any status. NotRequired is kept here, so declining
        // such a form does not block ads where no consent is needed.
        if (status_ == ConsentStatus::Required || status_ == ConsentStatus::Unknown) status_ = ConsentStatus::Obtained;
        Save();
    } else {
        error = ErrorOf(answer, "the consent form failed");
    }
    if (onDismissed) onDismissed(error);
}

void LocalConsent::Reset() {
    context_.Record("consent", "Reset");
    status_ = ConsentStatus::Unknown;
    choice_ = ConsentChoice::None;
    Save();
}

void LocalConsent::Save() const {
    file_.Save({{"status", engine::EnumName(status_)}, {"choice", engine::EnumName(choice_)}});
}

}  // namespace platform
