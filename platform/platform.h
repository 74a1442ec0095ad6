// The phone's side of the game, set up once per process: preferences, clock, device, network,
// HTTP and the stand-in services, all keeping their files in one data folder.
//
//   platform::Configure({.dataDir = options.dataDir, .headless = true});
//   platform::Current().Preferences().SetInt("SettingBGM", 1);
//   platform::Shutdown();
#pragma once

#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/preferences_store.h"
#include "platform/reachability.h"
#include "platform/secure_clock.h"
#include "platform/services/analytics.h"
#include "platform/services/consent.h"
#include "platform/services/game_services.h"
#include "platform/services/rewarded_ads.h"
#include "platform/services/scripted_decider.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_mode.h"
#include "platform/services/store.h"

#include <memory>
#include <string>

namespace platform {

class ServiceContext;

struct PlatformOptions {
    std::string dataDir{};       // --data-dir; empty: $BARRICADE_HOME, $XDG_DATA_HOME/barricade, ~/.local/share/barricade
    std::string locale{};        // --locale ll_CC; empty: from the environment
    std::string country{};       // --country CC; empty: no network country
    bool offline = false;      // --offline
    std::string servicesMode{};  // --services user|scripted|offline; empty: services.json, else by `headless`
    bool headless = true;      // without a window the services default to scripted, with one to user
    std::string resourcesDir{};  // where Services/store.json lives; empty: the source tree's resources
    ClockSource clock{};         // the device's clocks under the tamper-resistant one; unset: the machine's
};

class Platform {
public:
    explicit Platform(const PlatformOptions& options);
    ~Platform();  // saves the preferences, keeps the clock's mark, joins the HTTP worker

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const platform::DataFolder& DataFolder() const { return folder_; }
    PreferencesStore& Preferences() { return *preferences_; }
    SecureClock& Clock() { return *clock_; }
    platform::Device& Device() { return *device_; }
    Reachability& Network() { return network_; }
    HttpClient& Http() { return *http_; }

    ServiceMode Mode() const { return mode_; }
    RewardedAds& Ads() { return *ads_; }
    platform::Consent& Consent() { return *consent_; }
    platform::GameServices& GameServices() { return *gameServices_; }
    platform::Store& Store() { return *store_; }
    platform::Analytics& Analytics() { return *analytics_; }

    // Every service call so far, in order.
    ServiceCallLog& Calls() { return calls_; }

    // The queued outcomes of scripted mode. In user mode the decisions that no player sees
    // (a video loading, the store starting) are answered from the same queue.
    ScriptedDecider& Script() { return script_; }
    void UseDecider(std::shared_ptr<ServiceDecider> decider);

private:
    platform::DataFolder folder_;
    ServiceMode mode_;
    Reachability network_;
    ServiceCallLog calls_;
    ScriptedDecider script_;
    std::shared_ptr<ServiceDecider> decider_;
    std::unique_ptr<PreferencesStore> preferences_;
    std::unique_ptr<SecureClock> clock_;
    std::unique_ptr<platform::Device> device_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<ServiceContext> services_;
    std::unique_ptr<RewardedAds> ads_;
    std::unique_ptr<platform::Consent> consent_;
    std::unique_ptr<platform::GameServices> gameServices_;
    std::unique_ptr<platform::Store> store_;
    std::unique_ptr<platform::Analytics> analytics_;
};

// Sets up the process-wide platform (replacing one set up before). Throws std::runtime_error when
// no data folder can be found or made.
void Configure(const PlatformOptions& options);

// In user mode, once a world runs, lets the player decide through small modal panels (watch or
// close a video; buy, cancel or fail a purchase; sign in or fail; consent or decline). Returns
// whether they were installed: not in the other modes, nor before the world exists.
bool InstallUserPanels();

// Ends the process-wide platform; nothing is left running.
void Shutdown();

bool IsConfigured();

// The process-wide platform; throws std::logic_error before Configure.
Platform& Current();

// Ends the process: shuts the platform down (saving the preferences) and exits with `code`.
[[noreturn]] void ExitProcess(int code);

}  // namespace platform
