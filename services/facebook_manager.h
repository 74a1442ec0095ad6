// Analytics as the game reports it (foundation/ports/analytics_events.h). Stand-in until the
// services work lands: starting the service, the start-up's plain event and the purchase report,
// sent as the platform's analytics events; nothing is sent before the service is initialised.
#pragma once

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/startup/game_manager.h"
#include "platform/platform.h"

namespace game {

class FacebookManager : public engine::Behaviour, public AnalyticsEvents {
public:
    static FacebookManager* Instance() {
        if (FacebookManager* cached = _instance.get()) return cached;
        if (FacebookManager* placed = engine::FindObjectOfType<FacebookManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("FacebookManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<FacebookManager>();
        return _instance.get();
    }

    void Initialize() override {
        platform::Analytics& analytics = platform::Current().Analytics();
        if (analytics.IsInitialized()) {
            analytics.ActivateApp();
            return;
        }
        engine::Ptr<FacebookManager> self = this;
        // While the service covers the game, the game's clock stands still.
        analytics.Initialize([self] { if (FacebookManager* manager = self.get()) manager->InitCallback(); },
                             [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
    }

    void InitCallback() {
        platform::Analytics& analytics = platform::Current().Analytics();
        if (analytics.IsInitialized()) analytics.ActivateApp();
    }

    void LogAppEvent(const std::string& type, const std::string& name, const std::string& desc, bool Success) override {
        platform::Analytics& analytics = platform::Current().Analytics();
        if (!analytics.IsInitialized()) return;
        analytics.LogAppEvent(type, std::nullopt, {{"fb_content_id", name}, {"fb_description", desc}, {"fb_success", Success}});
    }

    // The battle's events; the analytics work gives them their parameters.
    void LogAppEventStageClear() override { LogNamedEvent("StageClear"); }
    void LogAppEventStageFirstClear() override { LogNamedEvent("StageFirstClear"); }
    void LogAppEventSingleMode() override { LogNamedEvent("SingleMode"); }
    void LogAppEventMiniGameClear() override { LogNamedEvent("MiniGameClear"); }
    void LogAppEventBattle(GamePlayMode gamePlayMode) override {
        LogNamedEvent("Battle_" + engine::EnumToString(gamePlayMode));
    }

    void LogAppEventBuyItem(const std::string& shopType, const std::string& type, const std::string& itemName,
                            int price) override {
        platform::Analytics& analytics = platform::Current().Analytics();
        if (!analytics.IsInitialized()) return;
        analytics.LogAppEvent("fb_mobile_spent_credits", static_cast<double>(price), {{shopType, itemName}, {"Type", type}});
    }

    void LogPurchase(const std::string& type, const std::string& name, double priceAmount,
                     const std::string& priceCurrency) override {
        platform::Analytics& analytics = platform::Current().Analytics();
        if (!analytics.IsInitialized()) return;
        analytics.LogPurchase(priceAmount, priceCurrency, {{"fb_content_type", type}, {"fb_content_id", name}});
    }

private:
    static void LogNamedEvent(const std::string& name) {
        if (!platform::IsConfigured()) return;
        platform::Analytics& analytics = platform::Current().Analytics();
        if (analytics.IsInitialized()) analytics.LogAppEvent(name, std::nullopt, {});
    }

    static inline engine::Ptr<FacebookManager> _instance;
};

}  // namespace game
