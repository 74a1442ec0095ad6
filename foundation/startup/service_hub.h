// What the start-up, the profile and the lobby ask of the managers of the later subsystems:
// analytics, game-services sign-in, consent, the more-games offer, rewarded videos, cloud save,
// the platform's score screens, the AI opponent and the room layer (the store has a hub of its
// own, store_hub.h). Foundation may not include those layers, so the program installs one hub
// that calls each manager by its class (app/service_hub.cpp). Until one is installed (foundation's own tests, tools), each call answers
// as its plain success path does: consent yes, a video rewarded, the player signed in.
#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/enum_names.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// AdMobMediationManager.AdsResult: how a rewarded video ended.
ENGINE_ENUM(AdsResult, LoadFail, Rewarded, Closed, Size)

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
    // FacebookManager.LogPurchase: a real-money purchase with the store's price and currency.
    virtual void LogPurchase(const std::string& type, const std::string& name, double priceAmount,
                             const std::string& priceCurrency) {
        (void)type, (void)name, (void)priceAmount, (void)priceCurrency;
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

    // AdMobMediationManager.ShowRewardBasedVideo: online it answers once through `onResult`;
    // offline it runs only `onClose`.
    virtual void ShowRewardedVideo(std::function<void(AdsResult result, std::string msg)> onResult,
                                   std::function<void()> onClose) {
        (void)onClose;
        if (onResult) onResult(AdsResult::Rewarded, "");
    }
    // FacebookManager.LogAppEventADRewardFirstClear.
    virtual void LogAppEventADRewardFirstClear() {}
    // LoginManager: the signed-in state, and LoginCheck, which hides `loading` and calls `method`
    // on `listener` once signed in.
    virtual bool IsSignedIn() { return true; }
    virtual void LoginCheck(engine::GameObject* loading, engine::GameObject* listener, const std::string& method,
                            bool isManually);
    // CloudSaveManager.CloudSave: saves the profile, shows its own result and calls `method`.
    virtual void CloudSave(engine::GameObject* listener, const std::string& method, bool isPurchase);
    // The platform's leaderboard and achievement screens.
    virtual void ShowLeaderboardUI() {}
    virtual void ShowAchievementsUI() {}
    // MoreGameManager.moreGamePackages is not empty.
    virtual bool HasMoreGames() { return false; }
    // The more-games window under `parent`, telling `listener` by `method` when it closes; false
    // when there is no window to open (the caller goes on as after it closed).
    virtual bool OpenMoreGames(engine::GameObject* parent, engine::GameObject* listener, const std::string& method) {
        (void)parent, (void)listener, (void)method;
        return false;
    }
    // The more-games window that is open, or null.
    virtual engine::GameObject* OpenMoreGamesWindow() { return nullptr; }
};

}  // namespace game
