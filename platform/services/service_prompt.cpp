/*
 * Maps a service decision to the wording and buttons of a prompt, or to no value when the decision
 * has none. The answers sit inside the choices, so UserPanelDecider needs only the index of the
 * clicked button to find its reply; an empty result makes it hand the question to its other
 * decider.
 */
#include "platform/services/service_prompt.h"

#include "platform/services/store.h"

namespace platform {

std::optional<ServicePrompt> PromptFor(const ServiceQuestion& question) {
    // A reference into the question, not a copy. The concatenations below build new strings, so
    // the returned prompt does not depend on the question's lifetime.
    const std::string& named = question.description.empty() ? question.subject : question.description;
    switch (question.decision) {
        case ServiceDecision::AdShow:
            return ServicePrompt{"Video ad",
                                 "Rewarded video: " + named,
                                 {{"Watch", ServiceAnswer::Succeed()}, {"Close", ServiceAnswer::Cancelled()}}};
        case ServiceDecision::StorePurchase:
            return ServicePrompt{"In-app purchase",
                                 "Purchase: " + named,
                                 {{"Buy", ServiceAnswer::Succeed()},
                                  {"Cancel", ServiceAnswer::Cancelled()},
                                  {"Fail", ServiceAnswer::Fail(std::string(engine::EnumName(PurchaseFailureReason::PaymentDeclined)))}}};
        case ServiceDecision::SignIn:
            return ServicePrompt{"Game services",
                                 "Sign in to game services",
                                 {{"Sign in", ServiceAnswer::Succeed()}, {"Fail", ServiceAnswer::Fail("sign-in failed")}}};
        case ServiceDecision::ConsentForm:
            return ServicePrompt{"Privacy",
                                 "Consent to personalised ads",
                                 {{"Consent", ServiceAnswer::Succeed()}, {"Decline", ServiceAnswer::Cancelled()}}};
        default:
            return std::nullopt;
    }
}

}  // namespace platform
