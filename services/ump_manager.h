// Consent to personalised ads (foundation/ports/ad_consent.h). Stand-in until the services work
// lands: the check answers at once that the start-up may go on, as it does where no consent is
// required.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "foundation/ports/ad_consent.h"

namespace game {

class UmpManager : public engine::Behaviour, public AdConsent {
public:
    static UmpManager* Instance() {
        if (UmpManager* cached = _instance.get()) return cached;
        if (UmpManager* placed = engine::FindObjectOfType<UmpManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("UmpManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<UmpManager>();
        return _instance.get();
    }

    std::function<void(bool)> mCallback;
    bool mLoad = false;

    bool isEU() const { return _isEU; }
    void SetIsEU(bool value) { _isEU = value; }

    void OnCheck(std::function<void(bool)> onAgree) override {
        ShowPrivacyOptions([onAgree = std::move(onAgree)](bool agreed) {
            if (onAgree) onAgree(agreed);
        });
    }

    void ShowPrivacyOptions(std::function<void(bool)> callback) {
        mCallback = std::move(callback);
        _isEU = false;
        if (mCallback) mCallback(true);
    }

private:
    bool _isEU = false;
    static inline engine::Ptr<UmpManager> _instance;
};

}  // namespace game
