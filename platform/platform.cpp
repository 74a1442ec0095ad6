/*
 * Builds the platform from options and the services config, and holds the single process-wide
 * instance. Configure creates it, Current hands it out and Shutdown destroys it, which is when
 * preferences and the clock's mark are written. The local services share one context that ties
 * together the mode, network switch, decider and call log. Settle mode and network before building
 * the parts that read them.
 */
#include "platform/platform.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_consent.h"
#include "platform/services/local_game_services.h"
#include "platform/services/local_rewarded_ads.h"
#include "platform/services/local_store.h"
#include "platform/services/service_context.h"
#include "platform/services/services_config.h"
#include "platform/services/user_panel_decider.h"

#include <cstdlib>
#include <stdexcept>

namespace platform {

namespace {
// Empty until Configure and again after Shutdown; the other functions here reach the platform
// through this pointer.
std::unique_ptr<Platform>& Instance() {
    static std::unique_ptr<Platform> instance;
    return instance;
}

// The option wins over the config, and the config over the headless default. An option that does
// not parse is logged and then treated as if it were not given.
ServiceMode ChooseMode(const PlatformOptions& options, const ServicesConfig& config) {
    if (!options.servicesMode.empty()) {
        if (auto mode = ParseServiceMode(options.servicesMode)) return *mode;
        engine::Log::Error("--services expects user, scripted or offline");
    }
    if (config.mode) return *config.mode;
    return options.headless ? ServiceMode::Scripted : ServiceMode::User;
}

std::filesystem::path ResourcesDir(const PlatformOptions& options) {
    return std::filesystem::path(options.resourcesDir.empty() ? BARRICADE_PLATFORM_RESOURCES : options.resourcesDir);
}

// A shared pointer that does not own: the built-in scripted decider lives in the platform itself.
std::shared_ptr<ServiceDecider> Unowned(ServiceDecider& decider) { return {std::shared_ptr<void>(), &decider}; }
}  // namespace

Platform::Platform(const PlatformOptions& options)
    : folder_(DataFolder::Resolve(options.dataDir)), mode_(ServiceMode::Scripted), decider_(Unowned(script_)) {
    const ServicesConfig config = LoadServicesConfig(folder_.Root() / ServicesConfig::kFileName);
    mode_ = ChooseMode(options, config);
    // Either side can switch the network off: with --offline, an online value of true in the
    // config changes nothing.
    network_.SetReachable(!options.offline && config.online.value_or(true));

    preferences_ = std::make_unique<PreferencesStore>(folder_.Root());
    clock_ = std::make_unique<SecureClock>(folder_.Root(), options.clock.IsSet() ? options.clock : ClockSource::System());
    device_ = std::make_unique<platform::Device>(
        folder_, DeviceSettings{options.locale, options.country, mode_ == ServiceMode::User, {}});
    http_ = std::make_unique<HttpClient>(network_);

    // The context is built on members made earlier, and the services below are built on the
    // context, so this order must stay.
    services_ = std::make_unique<ServiceContext>(mode_, network_, *decider_, calls_, folder_.Root() / "services");
    ads_ = std::make_unique<LocalRewardedAds>(*services_);
    const bool consentRegion = config.consentRegion.value_or(CountryNeedsConsent(device_->NetworkCountry()));
    consent_ = std::make_unique<LocalConsent>(*services_, consentRegion);
    gameServices_ = std::make_unique<LocalGameServices>(*services_, config.playerName.value_or("Player"));
    store_ = std::make_unique<LocalStore>(*services_, ResourcesDir(options) / "Services" / "store.json");
    analytics_ = std::make_unique<LocalAnalytics>(*services_);
}

Platform::~Platform() {
    // HTTP stops first, so its worker has ended before the preferences and clock are written.
    http_->Stop();
    preferences_->Save();
    clock_->OnApplicationEnding();
}

void Platform::UseDecider(std::shared_ptr<ServiceDecider> decider) {
    // A null decider brings back the built-in script.
    decider_ = decider ? std::move(decider) : Unowned(script_);
    // The context is handed a plain reference while decider_ keeps the ownership, so it must be
    // told of each change.
    services_->SetDecider(*decider_);
}

void Configure(const PlatformOptions& options) {
    // The old platform must be gone before the new one is built: its destructor saves preferences,
    // which the new one may read from the same folder. If construction then throws, no platform is
    // configured.
    Instance().reset();
    Instance() = std::make_unique<Platform>(options);
}

bool InstallUserPanels() {
    Platform& platform = Current();
    if (platform.Mode() != ServiceMode::User || !engine::World::Current()) return false;
    platform.UseDecider(std::make_shared<UserPanelDecider>(platform.Script()));
    return true;
}

void Shutdown() { Instance().reset(); }

bool IsConfigured() { return Instance() != nullptr; }

Platform& Current() {
    if (!Instance()) throw std::logic_error("platform::Configure has not been called");
    return *Instance();
}

void ExitProcess(int code) {
    // Ended here explicitly, so the saves run before std::exit starts destroying static objects.
    Shutdown();
    std::exit(code);
}

}  // namespace platform
