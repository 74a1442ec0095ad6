/*
 * Checks the platform tools singleton against a temporary platform whose locale and country are
 * fixed, so the expected answers are known beforehand. The tests reach the object through
 * Instance(), and the version and device fields are compared after Initialize() has run. The last
 * test reads the URL requests that the platform recorded.
 */
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "foundation/startup/platform_tools_manager.h"
#include "tests/foundation/temporary_platform.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class PlatformToolsManagerTest : public engine::testing::WorldTest {
protected:
    testing::TemporaryPlatform folder{{.locale = "pt_BR", .country = "BR"}};
};

TEST_F(PlatformToolsManagerTest, MadeOnceOnAPersistentObjectOfItsOwn) {
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    PlatformToolsManager* inScene = placed->AddComponent<PlatformToolsManager>();
    PlatformToolsManager* tools = PlatformToolsManager::Instance();
    EXPECT_NE(tools, inScene);  // never looked for
    EXPECT_EQ(tools->gameObject().name(), "PlatformToolsManager");
    // A scene change destroys ordinary objects, so getting the same pointer afterwards shows that
    // the tools object outlives its scene.
    LoadSceneFromText("Next", R"({"name": "Root"})");
    EXPECT_EQ(PlatformToolsManager::Instance(), tools);
}

TEST_F(PlatformToolsManagerTest, InitializeReadsTheVersionAndTheDevice) {
    PlatformToolsManager* tools = PlatformToolsManager::Instance();
    tools->Initialize();
    EXPECT_EQ(tools->clientVersion, platform::Device::VersionName());
    EXPECT_EQ(tools->clientVersionCode, std::to_string(platform::Device::VersionCode()));
    EXPECT_FALSE(tools->isiPhoneXDevice);
    EXPECT_EQ(PlatformToolsManager::GetCurrentLanguage(), "pt_BR");
    // The country comes back in lower case, "BR" as "br", while the language above keeps the form
    // "pt_BR".
    EXPECT_EQ(tools->GetGDPRCoumtryCode(), "br");
    EXPECT_EQ(PlatformToolsManager::GetDeviceModelName(), "");
}

TEST_F(PlatformToolsManagerTest, FoldablesByMakerAndModelNumber) {
    const struct {
        const char* model;
        // The match is case-sensitive and needs the maker in front: "samsung SM-F926B" passes, but
        // "Samsung SM-F926B" and the bare "SM-F926B" do not.
        bool foldable;
    } cases[] = {
        {"samsung SM-F926B", true},   {"samsung SM-F900U", true},  {"Samsung SM-F926B", false},
        {"SAMSUNG SM-F926B", false},  {"samsung SM-G991B", false}, {"samsung sm-f926b", false},
        {"SM-F926B", false},          {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PlatformToolsManager::IsGalaxyfoldableModel(c.model), c.foldable) << c.model;
}

TEST_F(PlatformToolsManagerTest, EachUuidIsNewAndUpperCase) {
    PlatformToolsManager* tools = PlatformToolsManager::Instance();
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string id = tools->GetDeviceUUID();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so a single repeated id would leave fewer than 100 entries.
    EXPECT_EQ(seen.size(), 100u);
}

TEST_F(PlatformToolsManagerTest, WithoutAStoreApplicationTheDeveloperPageOpensInTheBrowser) {
    PlatformToolsManager::Instance()->OpenMoregame();
    const auto& opened = platform::Current().Device().Urls().Requests();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], PlatformToolsManager::kDeveloperPageUrl);
}

}  // namespace
}  // namespace game
