// The game's bridge to the device: version name and code, the foldable-phone test, a new unique
// id, the locale, the network country, the installed-application test and the maker's store page.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace game {

class PlatformToolsManager : public engine::Behaviour {
public:
    // The maker's developer page, in the store application when there is one, else in a browser.
    static constexpr std::string_view kStorePackageId = "com.android.vending";
    static constexpr std::string_view kDeveloperStoreUrl = "market://dev?id=barricade.invalid";
    static constexpr std::string_view kDeveloperPageUrl = "https://store.barricade.invalid/developer";
    // The maker's refund-policy page, opened from the shops' purchase-information buttons.
    static constexpr std::string_view kRefundPolicyUrl = "https://store.barricade.invalid/refund-policy";
    static constexpr std::string_view kAppBundleIdentifier = "com.barricade.game";

    // Made on first use, on an object of its own that outlives scene loads; an object placed in a
    // scene is never looked for.
    static PlatformToolsManager* Instance();

    std::string clientVersion;
    std::string clientVersionCode;
    bool isiPhoneXDevice = false;
    bool isGalaxyfoldable = false;
    bool isGalaxyResetTopAnchor = false;

    void Initialize();
    std::string GetAppBundleVersion() const;
    std::string GetAppBuildCode() const;
    void ChecDeviceGalaxyfoldable();
    std::string GetAppBundleIdentifier() const;
    bool IsAppInstalled(const std::string& bundleID) const;
    // A new random UUID, 36 upper-case characters with hyphens.
    std::string GetDeviceUUID() const;
    static std::string GetCurrentLanguage();
    void OpenMoregame();
    static std::string GetDeviceModelName();
    // The network country as the device gives it (lower case), or "".
    std::string GetGDPRCoumtryCode() const;

    // Foldable phones by the device's model text (case-sensitive).
    static bool IsGalaxyfoldableModel(std::string_view model);

    static void Describe(engine::TypeInfo<PlatformToolsManager>& t);

protected:
    void OnDestroy() override;

private:
    static inline engine::Ptr<PlatformToolsManager> _instance;
};

}  // namespace game
