/*
 * Runs the consent check and keeps its outcome for whoever asks for ads. A check stores the
 * caller's callback, requests an update from the consent service and branches on the status that
 * comes back, answering at once or after the service's form is done. The outcome goes through
 * Answer, which records how ads may be requested and then calls back. Show is a separate path that
 * opens the form again and reports to its own callback. Both paths share mLoad, so a second form
 * is not started while one is loading.
 */
#include "services/ump_manager.h"

#include "engine/core/game_object.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/util/persistent_instance.h"
#include "platform/platform.h"

namespace game {

UmpManager* UmpManager::Instance() { return PersistentInstance(_instance, "UmpManager"); }

void UmpManager::OnCheck(std::function<void(bool)> onAgree) {
    ShowPrivacyOptions([onAgree = std::move(onAgree)](bool agreed) {
        // The wrapper itself is never empty, so Answer will call it, and an empty onAgree has to
        // be caught here.
        if (onAgree) onAgree(agreed);
    });
}

void UmpManager::ShowPrivacyOptions(std::function<void(bool)> callback) {
    // There is a single slot: a new check takes the place of the callback stored before it.
    mCallback = std::move(callback);
    RequestUpdate(platform::ConsentRequest{});
}

void UmpManager::ShowPrivacyOptionsTest(std::function<void(bool)> callback, bool reset, std::string diviceID) {
    platform::Consent& consent = platform::Current().Consent();
    // The reset has to come before the request, or the check would run against the earlier consent
    // state.
    if (reset) consent.Reset();
    if (diviceID.empty()) diviceID = PlatformToolsManager::Instance()->GetDeviceUUID();
    mCallback = std::move(callback);
    platform::ConsentRequest request;
    request.debugGeography = platform::DebugGeography::EEA;
    request.testDeviceHashedIds = {diviceID, kTestDeviceHashedIds[0], kTestDeviceHashedIds[1]};
    RequestUpdate(request);
}

void UmpManager::RequestUpdate(const platform::ConsentRequest& request) {
    // The reply may come after this component is gone, so the lambda holds an engine pointer it
    // can test instead of a bare this.
    engine::Ptr<UmpManager> self = this;
    platform::Current().Consent().RequestInfoUpdate(request, [self](const platform::ConsentError& error) {
        if (UmpManager* manager = self.get()) manager->OnConsentInfoUpdated(error);
    });
}

void UmpManager::OnConsentInfoUpdated(const platform::ConsentError& consentError) {
    // An error returns before _isEU is cleared, so the region found by an earlier check stays.
    if (consentError) return Answer(false, AdRequests::NotRequested);
    _isEU = false;
    platform::Consent& consent = platform::Current().Consent();
    switch (consent.Status()) {
        case platform::ConsentStatus::NotRequired:
            return Answer(true, AdRequests::Personalised);
        case platform::ConsentStatus::Obtained:
            _isEU = true;
            // The check passes here whatever the player chose; a false CanRequestAds only turns
            // the ads to NonPersonalised.
            return Answer(true, ConsentGiven());
        case platform::ConsentStatus::Required: {
            _isEU = true;
            // With a form already under way, this check starts no second one and gives no answer
            // of its own.
            if (mLoad) return;
            mLoad = true;
            engine::Ptr<UmpManager> self = this;
            consent.LoadAndShowFormIfRequired([self](const platform::ConsentError& formError) {
                UmpManager* manager = self.get();
                if (!manager) return;
                manager->mLoad = false;
                if (formError) return manager->Answer(false, AdRequests::NotRequested);
                // Here CanRequestAds decides both values: when false, the callback hears false and
                // the ads become NonPersonalised.
                manager->Answer(platform::Current().Consent().CanRequestAds(), ConsentGiven());
            });
            return;
        }
        default:
            return Answer(false, AdRequests::NotRequested);
    }
}

UmpManager::AdRequests UmpManager::ConsentGiven() {
    return platform::Current().Consent().CanRequestAds() ? AdRequests::Personalised : AdRequests::NonPersonalised;
}

void UmpManager::Answer(bool agreed, AdRequests ads) {
    // Stored before the callback runs, so a callback that reads adRequests() sees the new value.
    adRequests_ = ads;
    if (mCallback) mCallback(agreed);
}

void UmpManager::Show(std::function<void()> callback) {
    if (mLoad) return;
    mLoad = true;
    engine::Ptr<UmpManager> self = this;
    platform::Current().Consent().LoadForm(
        [self, callback = std::move(callback)](std::shared_ptr<platform::ConsentForm> form, const platform::ConsentError&) {
            if (UmpManager* manager = self.get()) manager->mLoad = false;
            // A form that does not load is over at once: the settings window's wait must end.
            if (!form) {
                if (callback) callback();
                return;
            }
            // The form is kept until the player dismisses it; a new choice decides the next ads.
            form->Show([self, callback, form](const platform::ConsentError& error) {
                UmpManager* manager = self.get();
                // An error while showing keeps the earlier setting. The caller's callback runs in
                // either case, even if the manager is gone.
                if (manager && !error) manager->adRequests_ = ConsentGiven();
                if (callback) callback();
            });
        });
}


}  // namespace game
