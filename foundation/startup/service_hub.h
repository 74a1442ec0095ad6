// What the start-up and the profile ask of the managers of the later subsystems: analytics,
// game-services sign-in, consent, the more-games offer, rewarded videos, the AI opponent and the
// room layer. Foundation may not include those layers, so the program installs one hub that
// calls each manager by its class (app/service_hub.cpp). Until one is installed (foundation's own
// tests, tools), the calls do nothing and consent answers yes at once.
#pragma once

#include "engine/core/coroutine.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class ServiceHub {
public:
    virtual ~ServiceHub() = default;

    static ServiceHub& Get();
    // Takes over the hub; null puts the inert one back.
    static void Install(std::unique_ptr<ServiceHub> hub);

    // FacebookManager.Instance.Initialize / LogAppEvent / LogAppEventBuyItem.
    virtual void InitializeAnalytics() {}
    virtual void LogAppEvent(const std::string& type, const std::string& name, const std::string& desc, bool success) {
        (void)type, (void)name, (void)desc, (void)success;
    }
    virtual void LogAppEventBuyItem(const std::string& shopType, const std::string& type, const std::string& itemName,
                                    int price) {
        (void)shopType, (void)type, (void)itemName, (void)price;
    }
    // LoginManager.Instance.Initialize: game-services sign-in starts.
    virtual void InitializeLogin() {}
    // UmpManager.Instance.OnCheck: the consent step, answered with whether ads may be personalised.
    virtual void CheckConsent(std::function<void(bool)> answer) { answer(true); }
    // MoreGameManager.Instance.Initialize: the offer's download, awaited by the start-up.
    virtual engine::Co InitializeMoreGames() { co_return; }
    // AdMobMediationManager, MultiAIManager and NetworkManager start-up calls.
    virtual void InitializeAds() {}
    virtual void InitializeMultiAI() {}
    virtual void InitializeNetwork() {}
};

}  // namespace game
