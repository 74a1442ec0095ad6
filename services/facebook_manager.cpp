/*
 * Turns game events into calls on the platform's analytics service. The logging methods get the
 * service from Ready, so an event raised before initialisation is dropped, not queued. Initialize
 * goes to the platform directly and therefore needs one to be configured. First-time events also
 * depend on stored settings, and the visibility callback controls the engine's time scale.
 */
#include "services/facebook_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "foundation/profile/prefs.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "foundation/util/persistent_instance.h"
#include "platform/platform.h"

namespace game {

namespace {

// Null while the service cannot take events: no platform (tools), or not initialised.
platform::Analytics* Ready() {
    if (!platform::IsConfigured()) return nullptr;
    platform::Analytics& analytics = platform::Current().Analytics();
    return analytics.IsInitialized() ? &analytics : nullptr;
}

}  // namespace

FacebookManager* FacebookManager::Instance() { return PersistentInstance(_instance, "FacebookManager"); }

// A repeated call on a running service only reports activation and registers no second set of
// callbacks. On the first call activation waits for InitCallback, which asks Ready again because
// the callback carries no result.
void FacebookManager::Initialize() {
    platform::Analytics& analytics = platform::Current().Analytics();
    if (analytics.IsInitialized()) {
        analytics.ActivateApp();
        return;
    }
    engine::Ptr<FacebookManager> self = this;
    analytics.Initialize([self] { if (FacebookManager* manager = self.get()) manager->InitCallback(); },
                         [self](bool isGameShown) {
                             if (FacebookManager* manager = self.get()) manager->OnVisibilityChanged(isGameShown);
                         });
}

void FacebookManager::InitCallback() {
    if (platform::Analytics* analytics = Ready()) analytics->ActivateApp();
}

void FacebookManager::OnVisibilityChanged(bool isGameShown) {
    if (!isGameShown) {
        // Only the first of several hidden reports stores the scale. With a scale of 1, a second
        // report would find the 0 set below, and storing that would leave the game frozen once it
        // is shown again.
        if (!coveredTimeScale_) coveredTimeScale_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        return;
    }
    // A shown report with no hidden one before it sets the scale to 1. The reset lets the next
    // cover store a fresh value.
    engine::Time::SetTimeScale(coveredTimeScale_.value_or(1.0f));
    coveredTimeScale_.reset();
}

void FacebookManager::LogAppEvent(const std::string& type, const std::string& name, const std::string& desc,
                                  bool Success) {
    if (platform::Analytics* analytics = Ready())
        analytics->LogAppEvent(type, std::nullopt,
                               {{"fb_content_id", name}, {"fb_description", desc}, {"fb_success", Success}});
}

// The stage number is part of the event name: index 12 is sent as "12stage". Without a loaded
// profile there is no index, so nothing is sent.
void FacebookManager::LogAppEventStageClear() {
    platform::Analytics* analytics = Ready();
    if (!analytics || !Common::mainUserInfo) return;
    analytics->LogAppEvent(std::to_string(Common::mainUserInfo->currentStageIndex) + "stage", std::nullopt,
                           {{"fb_content_id", std::string("StageClear")}, {"fb_success", std::string("True")}});
}

// Readiness is tested before the setting, so an event that cannot be sent yet does not use up its
// one chance. A setting that was never stored reads as true, which makes the first call on a new
// installation count.
void FacebookManager::LogFirstTime(PrefsKeys setting, const std::string& eventName, const std::string& contentId) {
    platform::Analytics* analytics = Ready();
    if (!analytics || !Prefs::GetBoolean(setting, true)) return;
    Prefs::SetBoolean(setting, false);
    analytics->LogAppEvent(eventName, std::nullopt,
                           {{"fb_content_id", contentId},
                            {"fb_description", std::string()},
                            {"fb_success", std::string("True")}});
}

void FacebookManager::LogAppEventStageFirstClear() { LogFirstTime(PrefsKeys::isFirstSinglePlay, "SingleMode", "SingleMode"); }
void FacebookManager::LogAppEventMiniGameClear() { LogFirstTime(PrefsKeys::isFirstMiniPlay, "MiniGame", "MiniMode"); }
// Sends InfinitiMode under its own setting; the SingleMode event comes from
// LogAppEventStageFirstClear.
void FacebookManager::LogAppEventSingleMode() {
    LogFirstTime(PrefsKeys::isFirstInfinityPlay, "InfinitiMode", "InfinitiMode");
}
void FacebookManager::LogAppEventADRewardFirstClear() { LogFirstTime(PrefsKeys::isFirstADReward, "ADReward", "ADReward"); }
// Modes other than Multi send nothing and leave isFirstPVP untouched.
void FacebookManager::LogAppEventBattle(GamePlayMode gamePlayMode) {
    if (gamePlayMode == GamePlayMode::Multi) LogFirstTime(PrefsKeys::isFirstPVP, "PVP", "MultiBossMode");
}

// The price travels as the event's numeric value. shopType is itself the parameter's key with the
// item name as its value, so a different shop type produces a different key.
void FacebookManager::LogAppEventBuyItem(const std::string& shopType, const std::string& type,
                                         const std::string& itemName, int price) {
    if (platform::Analytics* analytics = Ready())
        analytics->LogAppEvent("fb_mobile_spent_credits", static_cast<double>(price), {{shopType, itemName}, {"Type", type}});
}

void FacebookManager::LogPurchase(const std::string& type, const std::string& name, double priceAmount,
                                  const std::string& priceCurrency) {
    if (platform::Analytics* analytics = Ready()) analytics->LogPurchase(priceAmount, priceCurrency, {{type, name}});
}

}  // namespace game
