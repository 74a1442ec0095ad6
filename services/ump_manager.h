// Consent to personalised ads (foundation/ports/ad_consent.h): the start-up asks the consent service whether consent applies here
// and has the service show its form when it is still needed; the settings window shows the form
// again on request. The answer of the last start-up check also says how ads may be asked for.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "foundation/ports/ad_consent.h"
#include "platform/services/consent.h"

namespace game {

class UmpManager : public engine::Behaviour, public AdConsent {
public:
    // How the ads service may be asked for videos, by the last start-up check: not at all while
    // the consent service could not say (an update error, an unknown status, a failed form), and
    // only non-personalised ones when the player did not consent. A run that never checked (a
    // scene started directly) asks as before.
    enum class AdRequests { Personalised, NonPersonalised, NotRequested };

    static UmpManager* Instance();

    std::function<void(bool)> mCallback;
    bool mLoad = false;

    bool isEU() const override { return _isEU; }
    void SetIsEU(bool value) { _isEU = value; }
    AdRequests adRequests() const { return adRequests_; }

    // The start-up check; `onAgree` hears once, later, whether the loading may go on.
    void OnCheck(std::function<void(bool)> onAgree) override;
    void ShowPrivacyOptions(std::function<void(bool)> callback);
    // The consent form again; `callback` runs when the player dismisses it, and also when the
    // form cannot be loaded, so the caller's waiting ends either way. Ignored while a form loads.
    void Show(std::function<void()> callback) override;
    // The check with the service's test settings: the consent region forced, and test devices.
    void ShowPrivacyOptionsTest(std::function<void(bool)> callback, bool reset, std::string diviceID);

    static constexpr const char* kTestDeviceHashedIds[] = {"4f3c2a9d8e7b6a5f4e3d2c1b0a9f8e7d",
                                                           "9a8b7c6d5e4f3a2b1c0d9e8f7a6b5c4d"};

private:
    void RequestUpdate(const platform::ConsentRequest& request);
    void OnConsentInfoUpdated(const platform::ConsentError& consentError);
    void Answer(bool agreed, AdRequests ads);
    // After the player has answered: personalised only with consent.
    static AdRequests ConsentGiven();

    bool _isEU = false;
    AdRequests adRequests_ = AdRequests::Personalised;
    static inline engine::Ptr<UmpManager> _instance;
};

}  // namespace game
