// The game's analytics events (foundation/ports/analytics_events.h): loading finished, stage
// clears, the first play of each mode (once per installation, by a setting each), rewarded-video
// and daily rewards, spending of gold and dia, and store purchases. Nothing is sent while the
// service is not initialised. While the service covers the screen the game's clock stands still.
#pragma once

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/profile/prefs_keys.h"

namespace game {

class FacebookManager : public engine::Behaviour, public AnalyticsEvents {
public:
    static FacebookManager* Instance();

    void Initialize() override;
    void InitCallback();
    // The service's visibility report: the time scale is 0 while it covers the game, and the one
    // it found when it covered the game once it is shown again (a paused battle stays paused).
    void OnVisibilityChanged(bool isGameShown);

    void LogAppEvent(const std::string& type, const std::string& name, const std::string& desc, bool Success) override;
    void LogAppEventStageClear() override;
    void LogAppEventStageFirstClear() override;
    void LogAppEventMiniGameClear() override;
    void LogAppEventSingleMode() override;
    void LogAppEventBattle(GamePlayMode gamePlayMode) override;
    void LogAppEventADRewardFirstClear() override;
    void LogAppEventBuyItem(const std::string& shopType, const std::string& type, const std::string& itemName,
                            int price) override;
    void LogPurchase(const std::string& type, const std::string& name, double priceAmount,
                     const std::string& priceCurrency) override;

private:
    // Sent when `setting` is still true, which it then no longer is.
    void LogFirstTime(PrefsKeys setting, const std::string& eventName, const std::string& contentId);

    std::optional<float> coveredTimeScale_;
    static inline engine::Ptr<FacebookManager> _instance;
};

}  // namespace game
