/*
 * Answers questions about the device by passing them to the platform layer, and keeps the results
 * the game reads often as fields. Instance() makes the single component on first use but does not
 * fill those fields; Initialize() does, so it has to run before the version texts or the foldable
 * flag are read. The remaining queries ask the platform anew on each call.
 */
#include "foundation/startup/platform_tools_manager.h"

#include <cstdio>
#include <random>

#include "platform/platform.h"

namespace game {

// The holder is marked to outlive scene loads before the component is added, so later calls from
// other scenes find the same instance and its filled fields.
PlatformToolsManager* PlatformToolsManager::Instance() {
    if (PlatformToolsManager* existing = _instance.get()) return existing;
    engine::GameObject* holder = engine::GameObject::Create("PlatformToolsManager");
    engine::DontDestroyOnLoad(holder);
    _instance = holder->AddComponent<PlatformToolsManager>();
    return _instance.get();
}

void PlatformToolsManager::OnDestroy() {
    // Clearing the pointer lets the next Instance() build a new object; the test keeps a component
    // that is not the current one from clearing it.
    if (_instance.get() == this) _instance.Reset();
}

void PlatformToolsManager::Initialize() {
    clientVersion = GetAppBundleVersion();
    clientVersionCode = GetAppBuildCode();
    isiPhoneXDevice = false;
    ChecDeviceGalaxyfoldable();
}

std::string PlatformToolsManager::GetAppBundleVersion() const {
    return platform::Device::VersionName();
}

std::string PlatformToolsManager::GetAppBuildCode() const {
    return std::to_string(platform::Device::VersionCode());
}

// Both parts must occur, anywhere in the text: "samsung SM-F946B" passes, "samsung SM-G991B" does
// not.
bool PlatformToolsManager::IsGalaxyfoldableModel(std::string_view model) {
    return model.find("samsung") != std::string_view::npos && model.find("SM-F9") != std::string_view::npos;
}

void PlatformToolsManager::ChecDeviceGalaxyfoldable() {
    isGalaxyfoldable = IsGalaxyfoldableModel(platform::Current().Device().Model());
}

std::string PlatformToolsManager::GetAppBundleIdentifier() const {
    return std::string(kAppBundleIdentifier);
}

bool PlatformToolsManager::IsAppInstalled(const std::string& bundleID) const {
    return platform::Current().Device().IsAppInstalled(bundleID);
}

std::string PlatformToolsManager::GetDeviceUUID() const {
    // Seeded once per run from two draws, the first shifted into the upper half of the seed. Each
    // call advances the generator and gives a different id, so a caller that needs a stable one
    // must store it.
    static std::mt19937_64 generator{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // Version 4 (random), variant 10.
    high = (high & ~0xF000ull) | 0x4000ull;
    // The top two bits become 10, so the fourth group starts with 8, 9, A or B: F123 turns into
    // B123. In the same way a third group of A7C3 turns into 47C3 above.
    low = (low & ~(0x3ull << 62)) | (0x2ull << 62);
    // 36 characters and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

std::string PlatformToolsManager::GetCurrentLanguage() {
    // May be asked before the platform is set up; the answer is then empty.
    if (!platform::IsConfigured()) return "";
    return platform::Current().Device().Locale();
}

void PlatformToolsManager::OpenMoregame() {
    platform::Device& device = platform::Current().Device();
    // The market link needs the store application to open it, so devices without that package get
    // the web page.
    device.OpenUrl(std::string(device.IsAppInstalled(std::string(kStorePackageId)) ? kDeveloperStoreUrl : kDeveloperPageUrl));
}

std::string PlatformToolsManager::GetDeviceModelName() {
    return "";
}

std::string PlatformToolsManager::GetGDPRCoumtryCode() const {
    return platform::Current().Device().NetworkCountry();
}

void PlatformToolsManager::Describe(engine::TypeInfo<PlatformToolsManager>& t) {
    t.Field("clientVersion", &PlatformToolsManager::clientVersion)
        .Field("clientVersionCode", &PlatformToolsManager::clientVersionCode)
        .Field("isiPhoneXDevice", &PlatformToolsManager::isiPhoneXDevice)
        .Field("isGalaxyfoldable", &PlatformToolsManager::isGalaxyfoldable)
        .Field("isGalaxyResetTopAnchor", &PlatformToolsManager::isGalaxyResetTopAnchor);
}

}  // namespace game
