// Analytics as the game reports it. Stand-in until the services work lands: the purchase report
// only, sent as the platform's analytics event; nothing is sent before the service is initialised.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "platform/platform.h"

namespace game {

class FacebookManager : public engine::Behaviour {
public:
    static FacebookManager* Instance() {
        if (FacebookManager* cached = _instance.get()) return cached;
        if (FacebookManager* placed = engine::FindObjectOfType<FacebookManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("FacebookManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<FacebookManager>();
        return _instance.get();
    }

    void LogAppEventBuyItem(const std::string& shopType, const std::string& type, const std::string& itemName, int price) {
        platform::Analytics& analytics = platform::Current().Analytics();
        if (!analytics.IsInitialized()) return;
        analytics.LogAppEvent("fb_mobile_spent_credits", static_cast<double>(price), {{shopType, itemName}, {"Type", type}});
    }

private:
    static inline engine::Ptr<FacebookManager> _instance;
};

}  // namespace game
