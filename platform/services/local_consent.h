// Consent kept in the data folder (services/consent.json). Whether the player's region needs
// consent is fixed when the platform starts (the services configuration or the network country),
// unless a request's test geography says otherwise. Consenting allows ads; declining records the
// choice and does not.
#pragma once

#include "platform/services/consent.h"
#include "platform/services/service_context.h"

namespace platform {

ENGINE_ENUM(ConsentChoice, None, Consented, Declined)

class LocalConsent : public Consent {
public:
    LocalConsent(ServiceContext& context, bool regionNeedsConsent);

    void RequestInfoUpdate(const ConsentRequest& request, ConsentCallback onUpdated) override;
    ConsentStatus Status() const override { return status_; }
    bool CanRequestAds() const override;
    void LoadAndShowFormIfRequired(ConsentCallback onDismissed) override;
    void LoadForm(FormCallback onLoaded) override;
    void Reset() override;

    // The decider's answer to a shown form: Success consents, Cancel declines.
    void ApplyFormAnswer(const ServiceAnswer& answer, const ConsentCallback& onDismissed);

private:
    void Save() const;

    ServiceContext& context_;
    JsonStateFile file_;
    bool regionNeedsConsent_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    ConsentChoice choice_ = ConsentChoice::None;
};

}  // namespace platform
