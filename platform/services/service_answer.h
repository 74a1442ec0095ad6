// How one call to a stand-in service ends: the question its decision point asks and the answer.
#pragma once

#include "engine/core/enum_names.h"

#include <string>

namespace platform {

// The points at which a stand-in service asks how a call ends.
ENGINE_ENUM(ServiceDecision,
            AdLoad,             // a rewarded video loads, or fails with the service's text
            AdShow,             // the video is watched (Success) or closed early (Cancel)
            ConsentUpdate,      // the consent information update answers
            ConsentFormLoad,    // the consent form loads
            ConsentForm,        // the player consents (Success) or declines (Cancel)
            SignIn,             // game-services sign-in
            SavedGameOpen, SavedGameWrite, SavedGameRead,
            AchievementUnlock, LeaderboardScore,
            StoreInitialize,    // the store becomes ready
            StorePurchase,      // bought, failed (text: a PurchaseFailureReason), cancelled or deferred
            AnalyticsInitialize,
            Size)

ENGINE_ENUM(AnswerKind,
            Success,
            Failure,       // with a reason text
            Cancel,        // the player backed out
            Deferred,      // a purchase waits for approval
            Offline,       // the service could not be reached
            NeverAnswers)  // the service never calls back

struct ServiceQuestion {
    ServiceDecision decision = ServiceDecision::Size;
    std::string subject;  // what the call is about: ad unit, product id, saved-game name...
    std::string description{};  // how the player's panel names the subject ("60 Dia $0.99"); empty: the subject
};

struct ServiceAnswer {
    AnswerKind kind = AnswerKind::Success;
    std::string text;  // a failure's reason

    static ServiceAnswer Succeed() { return {AnswerKind::Success, ""}; }
    static ServiceAnswer Fail(std::string why) { return {AnswerKind::Failure, std::move(why)}; }
    static ServiceAnswer Cancelled() { return {AnswerKind::Cancel, ""}; }
    static ServiceAnswer Defer() { return {AnswerKind::Deferred, ""}; }
    static ServiceAnswer Unreachable() { return {AnswerKind::Offline, ""}; }
    static ServiceAnswer Never() { return {AnswerKind::NeverAnswers, ""}; }
};

}  // namespace platform
