/*
 * Implements foundation's two hub interfaces by forwarding to the managers in services and versus,
 * so callers need only the interfaces. Neither hub keeps state: each method fetches its manager
 * through Instance() when called. Most pass their arguments straight on; the exceptions translate
 * a result type, count seats or read and set a manager's public field.
 */
#include "app/service_hub.h"

#include "foundation/startup/service_hub.h"
#include "foundation/startup/versus_lobby_hub.h"
#include "services/ad_mob_mediation_manager.h"
#include "services/facebook_manager.h"
#include "services/login_manager.h"
#include "services/more_game_manager.h"
#include "services/ump_manager.h"
#include "versus/multi_ai_manager.h"
#include "versus/network_manager.h"

#include <memory>

namespace app {

namespace {

// ShowRewardedVideo converts between the two enums by number, so their values must agree. Moving
// LoadFail or Closed in only one of them stops the build here.
static_assert(static_cast<int>(game::AdMobMediationManager::AdsResult::LoadFail) == static_cast<int>(game::AdsResult::LoadFail) &&
              static_cast<int>(game::AdMobMediationManager::AdsResult::Closed) == static_cast<int>(game::AdsResult::Closed));

// The callbacks arrive by value and are moved on, so the hub holds nothing that could outlive the
// call.
class GameServiceHub : public game::ServiceHub {
public:
    void InitializeAnalytics() override { game::FacebookManager::Instance()->Initialize(); }
    void LogAppEvent(const std::string& type, const std::string& name, const std::string& desc, bool success) override {
        game::FacebookManager::Instance()->LogAppEvent(type, name, desc, success);
    }
    void LogAppEventBuyItem(const std::string& shopType, const std::string& type, const std::string& itemName,
                            int price) override {
        game::FacebookManager::Instance()->LogAppEventBuyItem(shopType, type, itemName, price);
    }
    void LogPurchase(const std::string& type, const std::string& name, double priceAmount,
                     const std::string& priceCurrency) override {
        game::FacebookManager::Instance()->LogPurchase(type, name, priceAmount, priceCurrency);
    }
    void InitializeLogin() override { game::LoginManager::Instance()->Initialize(); }
    void CheckConsent(std::function<void(bool)> answer) override { game::UmpManager::Instance()->OnCheck(std::move(answer)); }
    // Awaiting the manager's coroutine makes this one finish only when the manager's has, so a
    // caller that awaits the hub waits for the whole initialization.
    engine::Co InitializeMoreGames() override { co_await game::MoreGameManager::Instance()->Initialize(); }
    void InitializeAds() override { game::AdMobMediationManager::Instance()->Initialize(); }
    void InitializeMultiAI() override { game::MultiAIManager::Instance()->Initialize(); }
    void InitializeNetwork() override { game::NetworkManager::Instance()->Init(); }
    void ShowRewardedVideo(std::function<void(game::AdsResult, std::string)> onResult,
                           std::function<void()> onClose) override {
        using Ads = game::AdMobMediationManager;
        Ads::Instance()->ShowRewardBasedVideo(
            [onResult = std::move(onResult)](Ads::AdsResult result, std::string msg) {
                // The cast goes through int because the enums are separate types with matching
                // values. The wrapper lambda is never empty, even when the caller passes no
                // onResult, so the empty case has to be tested here.
                if (onResult) onResult(static_cast<game::AdsResult>(static_cast<int>(result)), std::move(msg));
            },
            std::move(onClose));
    }
    void LoginCheck(engine::GameObject* loading, engine::GameObject* listener, const std::string& method,
                    bool isManually) override {
        game::LoginManager::Instance()->LoginCheck(loading, listener, method, isManually);
    }
    // Reads the manager's current package list on each call, so the answer can change from false
    // to true once packages have been added.
    bool HasMoreGames() override { return !game::MoreGameManager::Instance()->moreGamePackages.empty(); }
};

class GameVersusLobbyHub : public game::VersusLobbyHub {
public:
    // Counts the seats whose flag is set: flags of true, false, true give 2. Nothing is cached, so
    // repeated calls follow the loading as it proceeds.
    int LoadedRivalCount() const override {
        int loaded = 0;
        for (bool seat : game::NetworkManager::Instance()->isRivalLoadingComplete) loaded += seat ? 1 : 0;
        return loaded;
    }
    // Only clears the flag that marks the AI match as started; the manager itself stays.
    void ReleaseAIOpponent() override { game::MultiAIManager::Instance()->isMultiAIStart = false; }
};

}  // namespace

// Each interface receives its own object and takes over its ownership.
void InstallServiceHub() {
    game::ServiceHub::Install(std::make_unique<GameServiceHub>());
    game::VersusLobbyHub::Install(std::make_unique<GameVersusLobbyHub>());
}

}  // namespace app
