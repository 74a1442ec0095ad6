// The consent service (user messaging platform): whether consent to personalised ads is needed
// here and whether it was given. Every answer arrives on the main thread.
#pragma once

#include "engine/core/enum_names.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

ENGINE_ENUM(ConsentStatus, Unknown, NotRequired, Required, Obtained)
ENGINE_ENUM(DebugGeography, Disabled, EEA, NotEEA)

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;  // test settings
    std::vector<std::string> testDeviceHashedIds{};
};

using ConsentError = std::optional<std::string>;  // nothing on success
using ConsentCallback = std::function<void(const ConsentError& error)>;

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void Show(ConsentCallback onDismissed) = 0;
};

class Consent {
public:
    using FormCallback = std::function<void(std::shared_ptr<ConsentForm> form, const ConsentError& error)>;

    virtual ~Consent() = default;

    virtual void RequestInfoUpdate(const ConsentRequest& request, ConsentCallback onUpdated) = 0;
    virtual ConsentStatus Status() const = 0;
    virtual bool CanRequestAds() const = 0;

    // Shows the form when the status is Required; answers when the player dismisses it (at once
    // when no form is needed).
    virtual void LoadAndShowFormIfRequired(ConsentCallback onDismissed) = 0;
    virtual void LoadForm(FormCallback onLoaded) = 0;

    // Forgets the stored consent.
    virtual void Reset() = 0;
};

}  // namespace platform
