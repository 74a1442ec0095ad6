// The game's analytics events. FacebookManager (services/) implements it; app/ installs it. By
// default nothing is sent.
#pragma once

#include <string>

#include "foundation/ports/port.h"
#include "foundation/startup/game_manager.h"

namespace game {

class AnalyticsEvents {
public:
    virtual ~AnalyticsEvents() = default;

    virtual void Initialize() {}
    virtual void LogAppEvent(const std::string& type, const std::string& name, const std::string& desc, bool Success) {
        (void)type, (void)name, (void)desc, (void)Success;
    }
    virtual void LogAppEventBuyItem(const std::string& shopType, const std::string& type, const std::string& itemName,
                                    int price) {
        (void)shopType, (void)type, (void)itemName, (void)price;
    }
    // A real-money purchase with the store's price and currency.
    virtual void LogPurchase(const std::string& type, const std::string& name, double priceAmount,
                             const std::string& priceCurrency) {
        (void)type, (void)name, (void)priceAmount, (void)priceCurrency;
    }
    virtual void LogAppEventStageClear() {}
    virtual void LogAppEventStageFirstClear() {}
    virtual void LogAppEventSingleMode() {}
    virtual void LogAppEventMiniGameClear() {}
    virtual void LogAppEventBattle(GamePlayMode gamePlayMode) { (void)gamePlayMode; }
    virtual void LogAppEventADRewardFirstClear() {}
};

}  // namespace game
