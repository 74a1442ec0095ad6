// Rewarded videos. Stand-in until the services work lands: initialising succeeds and nothing is
// loaded; the result kinds are the contract every caller of a video relies on.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class AdMobMediationManager : public engine::Behaviour {
public:
    ENGINE_NESTED_ENUM(AdsResult, LoadFail, Rewarded, Closed)

    static AdMobMediationManager* Instance() {
        if (AdMobMediationManager* cached = _instance.get()) return cached;
        if (AdMobMediationManager* placed = engine::FindObjectOfType<AdMobMediationManager>())
            return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("AdMobMediationManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<AdMobMediationManager>();
        return _instance.get();
    }

    float timer = 0;
    int waitingTime = 10;
    bool isInitialized = false;

    void Initialize() {
        timer = 0;
        waitingTime = 10;
        isInitialized = true;
    }

private:
    static inline engine::Ptr<AdMobMediationManager> _instance;
};

}  // namespace game
