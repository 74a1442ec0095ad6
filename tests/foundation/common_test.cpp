/*
 * Checks the shared helpers in Common: language and country from the device, the stored UI
 * language, resource loading, the clock and the lookup of camera and battle controller. Much of
 * the state involved is static, in Common and Prefs, so a test sets the parts it depends on before
 * it calls a helper. Tests of the device go through UseDevice, which restarts the fixture's
 * platform with a locale and country and then sets Prefs up anew.
 */
#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_camera.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/startup/platform_tools_manager.h"
#include "tests/foundation/game_world_test.h"

namespace game {
namespace {

class CommonTest : public testing::GameWorldTest {
protected:
    void UseDevice(std::string locale, std::string country = "") {
        temporaryPlatform().Restart({.locale = std::move(locale), .country = std::move(country)});
        // Clearing the flag makes Initialize run again; otherwise Prefs would stay set up for the
        // platform before the restart.
        Prefs::init = false;
        Prefs::Initialize();
    }
};

TEST_F(CommonTest, DeviceLanguageByLocalePrefixFirstMatchWinning) {
    // The ads code follows the locale, not the language found: en_GB gives us, while nl_NL falls
    // back to English with es. Chinese is Simplified for zh_CN, but a bare zh is Traditional, and
    // in_ID is Indonesian where in_IN is not.
    const struct {
        const char* locale;
        LanguageType language;
        const char* adsCode;
    } cases[] = {
        {"en_GB", LanguageType::English, "us"},
        {"ko_KR", LanguageType::Korean, "kr"},
        {"ja_JP", LanguageType::Japanese, "jp"},
        {"zh_CN", LanguageType::Chinese_Simplified, "cn"},
        {"zh_TW", LanguageType::Chinese_Traditional, "tw"},
        {"zh_HK", LanguageType::Chinese_Traditional, "tw"},
        {"zh", LanguageType::Chinese_Traditional, "tw"},
        {"pt_BR", LanguageType::Portuguese, "pt"},
        {"es_MX", LanguageType::Spanish, "es"},
        {"id_ID", LanguageType::Indonesian, "id"},
        {"in_ID", LanguageType::Indonesian, "id"},
        {"fr_FR", LanguageType::French, "fr"},
        {"de_AT", LanguageType::German, "de"},
        {"it_IT", LanguageType::Italian, "it"},
        {"ru_RU", LanguageType::Russian, "ru"},
        {"th_TH", LanguageType::Thai, "th"},
        {"tr_TR", LanguageType::Turkish, "tr"},
        {"vi_VN", LanguageType::Vietnamese, "vn"},
        {"hi_IN", LanguageType::Hindi, "in"},
        {"nl_NL", LanguageType::English, "es"},
        {"in_IN", LanguageType::English, "es"},
    };
    for (const auto& c : cases) {
        UseDevice(c.locale);
        EXPECT_EQ(Common::GetDeviceLang(), c.language) << c.locale;
        EXPECT_EQ(Common::GetDeviceLangByAds(), c.adsCode) << c.locale;
    }
}

TEST_F(CommonTest, TheUiLanguageIsStoredFromTheDeviceWhenUnset) {
    UseDevice("zh_TW");
    Prefs::Delete(PrefsKeys::Language);
    EXPECT_EQ(Common::GetSystemLanguage(), LanguageType::Chinese_Traditional);
    EXPECT_EQ(Prefs::GetString(PrefsKeys::Language, ""), "Chinese_Traditional");
    // Prefs are set up anew here, yet the value written under zh_TW is still there.
    UseDevice("ko_KR");
    EXPECT_EQ(Common::GetSystemLanguage(), LanguageType::Chinese_Traditional);  // stored wins over the device
}

TEST_F(CommonTest, AStoredLanguageThatNamesNoMemberBecomesEnglish) {
    for (const char* stored : {"Klingon", "99", "Size", "-1"}) {
        Prefs::SetString(PrefsKeys::Language, stored);
        // The error list keeps growing over the loop, so each round compares against its own
        // starting count.
        const size_t errorsBefore = errors().size();
        EXPECT_EQ(Common::GetSystemLanguage(), LanguageType::English) << stored;
        EXPECT_EQ(Prefs::GetString(PrefsKeys::Language, ""), "English") << stored;
        // Size must yield English too, but its log is left unchecked. The other three must add one
        // line, with type and text run together, as in LanguageTypeKlingon.
        if (std::string(stored) != "Size") {
            ASSERT_EQ(errors().size(), errorsBefore + 1) << stored;
            EXPECT_EQ(errors().back(), "Not found Enum-Value : LanguageType" + std::string(stored) + "\n");
        }
    }
    Prefs::SetString(PrefsKeys::Language, "Hindi");
    EXPECT_EQ(Common::GetSystemLanguage(), LanguageType::Hindi);
}

TEST_F(CommonTest, TheNetworkCountrySetsTheConsentRegionAndTheProfileCountry) {
    // GetCountryCode writes into this profile, so it has to exist first.
    Common::mainUserInfo = std::make_shared<UserInfo>();
    UseDevice("en_US", "");
    Common::GetGDPRCountryCode();
    // An empty country gives none as the code but UN in the profile; KR ends up in lower case in
    // both.
    EXPECT_EQ(Common::userCountryCode, "none");
    EXPECT_EQ(Common::gdprCountryCode, "");
    Common::GetCountryCode();
    EXPECT_EQ(Common::mainUserInfo->countryCode, "UN");

    UseDevice("en_US", "KR");
    Common::GetGDPRCountryCode();
    EXPECT_EQ(Common::userCountryCode, "kr");
    Common::GetCountryCode();
    EXPECT_EQ(Common::mainUserInfo->countryCode, "kr");
}

TEST_F(CommonTest, EncryptedFoldersAreThoseWithoutAPlainFolderName) {
    // The plain folder names match as case-sensitive parts of the path: Prefabsy contains Prefabs
    // and counts as plain, while prefabs and Sound match nothing.
    const struct {
        const char* path;
        bool encrypted;
    } cases[] = {
        {"Data/data", true},
        {"/home/p/.local/share/barricade/Prefabs/UI/X", false},
        {"/a/b/Graphics/Icon", false},
        {"/a/Sounds/shot", false},
        {"/a/Movie/intro", false},
        {"x/Prefabsy", false},
        {"/a/prefabs/x", true},
        {"/a/Sound/shot", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Common::IsEncryptDir(c.path), c.encrypted) << c.path;
}

TEST_F(CommonTest, ResourcesLoadByPathAndAMissingOneIsSilent) {
    WriteResource("Data/note.json", "{\"a\": 1}");
    const engine::TextAsset* note = Common::ResourceLoad<engine::TextAsset>("Data/note", FileType::json);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "{\"a\": 1}");
    EXPECT_EQ(Common::ResourceLoad<engine::TextAsset>("Data/absent"), nullptr);
    EXPECT_EQ(Common::ResourceLoad<engine::GameObject>("Prefabs/Absent/Thing", FileType::prefab, true), nullptr);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(CommonTest, NowComesFromTheTamperResistantClock) {
    // The clock is read first, so the later time cannot be smaller; the 5 s leave room for a slow
    // run.
    const std::int64_t clock = platform::Current().Clock().NowMilliseconds();
    const std::int64_t now = UnixMilliseconds(Common::NowTime());
    EXPECT_GE(now, clock);
    EXPECT_LT(now - clock, 5000);
}

TEST_F(CommonTest, TheMainUiCameraIsTheOneThatDrawsItsLayer) {
    // A name without a layer gives a negative index; then layer 20 is used and named.
    const int layer = engine::LayerMask::NameToLayer("UIMainCamera") >= 0 ? engine::LayerMask::NameToLayer("UIMainCamera") : 20;
    engine::LayerMask::SetLayerName(layer, "UIMainCamera");
    auto makeCamera = [](const char* name, int mask) {
        engine::GameObject* holder = engine::GameObject::Create(name);
        auto* camera = holder->AddComponent<engine::Camera>();
        camera->cullingMask = mask;
        holder->AddComponent<engine::UICamera>();
        return camera;
    };
    EXPECT_EQ(Common::MainUICamera(), nullptr);
    // This camera must not draw the wanted layer, so its bit is 21, or 22 when 21 is taken. Being
    // made first, it could be the answer if just any UI camera would do.
    makeCamera("Other", 1 << (layer == 21 ? 22 : 21));
    engine::Camera* main = makeCamera("Main", 1 << layer);
    EXPECT_EQ(Common::MainUICamera(), main);
}

class BattleControllerStandIn : public engine::Behaviour {};

TEST_F(CommonTest, TheBattleControllerIsLookedUpAgainOnceItsSceneIsGone) {
    EXPECT_EQ(Common::InGameController<BattleControllerStandIn>(), nullptr);
    engine::GameObject* holder = engine::GameObject::Create("InGameController");
    auto* first = holder->AddComponent<BattleControllerStandIn>();
    EXPECT_EQ(Common::InGameController<BattleControllerStandIn>(), first);
    engine::Destroy(holder);
    // The Step lets the destruction take effect before a second holder of the same name appears; a
    // pointer kept from the first lookup would fail the last check.
    Step();
    engine::GameObject* again = engine::GameObject::Create("InGameController");
    auto* second = again->AddComponent<BattleControllerStandIn>();
    EXPECT_EQ(Common::InGameController<BattleControllerStandIn>(), second);
}

}  // namespace
}  // namespace game
