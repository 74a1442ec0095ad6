/*
 * Looks up and caches the UI camera and the attachment root, builds resource paths, and settles
 * the UI language and the player's country. Language has two sources: the device locale, matched
 * against a table that also gives an ad code, and the stored preference, which wins once it is
 * written. The country code arrives in two steps: GetGDPRCountryCode fetches it from the platform
 * tools, and GetCountryCode copies it into the profile once there is one. The cached state is
 * static, so it outlives scene loads.
 */
#include "foundation/startup/common.h"

#include <array>

#include "engine/core/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_system.h"
#include "foundation/data/enum_util.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/util/resource_path.h"
#include "platform/platform.h"

namespace game {

namespace {

struct DeviceLanguage {
    std::array<std::string_view, 2> prefixes;  // either one matches; the second may be empty
    LanguageType language;
    std::string_view adsCode;
    std::string_view alsoRequired = {};  // a "zh" locale is Simplified only for mainland China
};

// Tested in order, the first match winning.
constexpr DeviceLanguage kDeviceLanguages[] = {
    {{"en", ""}, LanguageType::English, "us"},
    {{"ko", ""}, LanguageType::Korean, "kr"},
    {{"ja", ""}, LanguageType::Japanese, "jp"},
    {{"zh", ""}, LanguageType::Chinese_Simplified, "cn", "CN"},
    {{"zh", ""}, LanguageType::Chinese_Traditional, "tw"},
    {{"pt", ""}, LanguageType::Portuguese, "pt"},
    {{"es", ""}, LanguageType::Spanish, "es"},
    {{"id", "in_ID"}, LanguageType::Indonesian, "id"},
    {{"fr", ""}, LanguageType::French, "fr"},
    {{"de", ""}, LanguageType::German, "de"},
    {{"it", ""}, LanguageType::Italian, "it"},
    {{"ru", ""}, LanguageType::Russian, "ru"},
    {{"th", ""}, LanguageType::Thai, "th"},
    {{"tr", ""}, LanguageType::Turkish, "tr"},
    {{"vi", ""}, LanguageType::Vietnamese, "vn"},
    {{"hi", ""}, LanguageType::Hindi, "in"},
};
constexpr DeviceLanguage kOtherDeviceLanguage = {{"", ""}, LanguageType::English, "es"};

// A row matches on one of its prefixes and, where it has alsoRequired, on the region too. "zh-CN"
// and "zh_CN" match the Simplified row; "zh-TW" fails there on the region and falls through to the
// Traditional row, which is why Simplified must stand first.
bool Matches(const DeviceLanguage& row, std::string_view locale) {
    bool prefix = false;
    // The empty second prefix is skipped because starts_with("") is true for every locale and
    // would make the row match everything.
    for (std::string_view p : row.prefixes) prefix = prefix || (!p.empty() && locale.starts_with(p));
    if (!prefix) return false;
    if (row.alsoRequired.empty()) return true;
    return locale.starts_with("zh-" + std::string(row.alsoRequired)) || locale.starts_with("zh_" + std::string(row.alsoRequired));
}

const DeviceLanguage& DeviceLanguageOf(std::string_view locale) {
    for (const DeviceLanguage& row : kDeviceLanguages)
        if (Matches(row, locale)) return row;
    return kOtherDeviceLanguage;
}

}  // namespace

engine::Camera* Common::MainUICamera() {
    // A cached camera that is gone gives null here, and the search below runs again.
    if (auto* cached = dynamic_cast<engine::Camera*>(_mainUICamera.get())) return cached;
    engine::UISystem* ui = engine::UISystem::Current();
    // A negative layer means the name is unknown; it must be refused before the shift below, which
    // is undefined for a negative count.
    const int layer = engine::LayerMask::NameToLayer("UIMainCamera");
    if (!ui || layer < 0) return nullptr;
    // The first camera whose culling mask has the layer's bit wins: for layer 5 that is bit value
    // 32.
    for (const engine::Ptr<engine::UICamera>& uiCamera : ui->cameras())
        if (engine::Camera* camera = uiCamera ? uiCamera->camera() : nullptr; camera && (camera->cullingMask & (1 << layer)) != 0) {
            _mainUICamera = camera;
            return camera;
        }
    return nullptr;
}

engine::GameObject* Common::AttachTargetObject() {
    // While the object is not found nothing is cached, so each call searches again until it
    // appears.
    if (!_attachTargetObject) _attachTargetObject = engine::GameObject::Find("ObjectAttachGroups");
    return _attachTargetObject.get();
}

std::string Common::PatchFileFullPathFromDisk() {
    return ResourcePath::PatchFileFullPathFromDisk() + "/attachments";
}

std::string Common::PatchAttachmentsFullPath() {
    return ResourcePath::PatchAttachmentsFullPath();
}

std::string Common::ResourceAssetbundleFullPath() {
    return ResourcePath::ApplicationDataFolder() + "/Resource_Assetbundle/";
}

// A plain substring test, case-sensitive and including the leading slash: "data/Sounds/a" counts
// as plain, while "Sounds/a" counts as encrypted.
bool Common::IsEncryptDir(std::string_view pathFullName) {
    for (std::string_view plain : {"/Graphics", "/Sounds", "/Prefabs", "/Movie"})
        if (pathFullName.find(plain) != std::string_view::npos) return false;
    return true;
}

void Common::ResourceUnload(std::string_view filePath) {
    _objectPool.erase(std::string(filePath));
}

// Pooled objects are assets of the resource cache, which frees them; the pool only lets go.
void Common::ReleaseObjectPool() {
    _objectPool.clear();
}

// On the first run the device language is stored, so a later change of the device locale no longer
// changes the game's language. A stored value that cannot be used is replaced by English, not by
// the device language, and the repaired value is saved.
LanguageType Common::GetSystemLanguage() {
    std::string stored = Prefs::GetString(PrefsKeys::Language, "");
    if (stored.empty()) {
        LanguageType device = GetDeviceLang();
        Prefs::SetString(PrefsKeys::Language, engine::EnumName(device));
        return device;
    }
    // Parse throws on an unknown name; that case and a rejected number both drop out of the block
    // to the English fallback below.
    try {
        LanguageType language = EnumUtil::Parse<LanguageType>(stored);
        // A number that names no language (or the count) is as bad as an unknown name.
        if (language != LanguageType::Size && !engine::EnumName(language).empty()) return language;
    } catch (const std::invalid_argument&) {
    }
    Prefs::SetString(PrefsKeys::Language, engine::EnumName(LanguageType::English));
    return LanguageType::English;
}

LanguageType Common::GetDeviceLang() {
    return DeviceLanguageOf(PlatformToolsManager::GetCurrentLanguage()).language;
}

std::string Common::GetDeviceLangByAds() {
    return std::string(DeviceLanguageOf(PlatformToolsManager::GetCurrentLanguage()).adsCode);
}

// An empty answer and "none" both become "none" in userCountryCode, so later code has one value to
// test for an unknown country; gdprCountryCode keeps the answer as it came.
void Common::GetGDPRCountryCode() {
    gdprCountryCode = PlatformToolsManager::Instance()->GetGDPRCoumtryCode();
    userCountryCode = gdprCountryCode == "none" || gdprCountryCode.empty() ? "none" : gdprCountryCode;
}

// Does nothing while the country is unknown or no profile is set, so call it after
// GetGDPRCountryCode and after the profile is made.
void Common::GetCountryCode() {
    if (userCountryCode != "none" && mainUserInfo) mainUserInfo->countryCode = userCountryCode;
}

DateTime Common::NowTime() {
    return DateTimeFromUnixMilliseconds(platform::Current().Clock().NowMilliseconds());
}

// The clock is told first because KillProcess does not return.
void Common::OnConfirmApplicationQuit() {
    platform::Current().Clock().OnApplicationEnding();
    GameManager::Instance()->KillProcess();
}

}  // namespace game
