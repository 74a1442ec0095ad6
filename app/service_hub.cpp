#include "app/service_hub.h"

#include "foundation/startup/service_hub.h"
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
    void InitializeLogin() override { game::LoginManager::Instance()->Initialize(); }
    void CheckConsent(std::function<void(bool)> answer) override { game::UmpManager::Instance()->OnCheck(std::move(answer)); }
    engine::Co InitializeMoreGames() override { co_await game::MoreGameManager::Instance()->Initialize(); }
    void InitializeAds() override { game::AdMobMediationManager::Instance()->Initialize(); }
    void InitializeMultiAI() override { game::MultiAIManager::Instance()->Initialize(); }
    void InitializeNetwork() override { game::NetworkManager::Instance()->Init(); }
};

}  // namespace

void InstallServiceHub() { game::ServiceHub::Install(std::make_unique<GameServiceHub>()); }

}  // namespace app
