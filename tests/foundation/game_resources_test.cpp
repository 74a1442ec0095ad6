// The game's own data file, read the way the start-up reads it.
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "foundation/data/game_data_base.h"
#include "engine/io/resources.h"
#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "tests/foundation/error_log_capture.h"

namespace game {
namespace {

TEST(GameResources, TheDataFileLoadsCleanly) {
    // Set up before the load, because some bad values, such as a number given for an enum name,
    // are only logged and do not make LoadData throw.
    testing::ErrorLogCapture log;
    GameDataBase data;
    data.LoadData();
    // The streamed part is evaluated only when the check fails, and then there is at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    EXPECT_GE(data.stageDatase.size(), 50u);
    EXPECT_GE(data.GetMaxStageGroupIndex(), 4);
    EXPECT_FALSE(data.singleMiniData.stagePrefName.empty());
    EXPECT_FALSE(data.infinitiGameDatase.empty());
    EXPECT_FALSE(data.multiGameDatase.empty());

    // Collects the distinct types in use. A size equal to the enum's count means that each zombie
    // type occurs in some group row, so a new enumerator without a row fails here. The gun types
    // below are held to the same rule.
    std::set<ZombieType> kinds;
    for (const auto& [key, row] : data.zombieGroupDatase) kinds.insert(row.zombieType);
    EXPECT_EQ(static_cast<int>(kinds.size()), engine::EnumCount<ZombieType>());

    std::set<GunType> guns;
    for (const auto& [key, weapon] : data.weaponDatase) guns.insert(weapon.type);
    EXPECT_GE(data.weaponDatase.size(), 8u);
    EXPECT_EQ(static_cast<int>(guns.size()), engine::EnumCount<GunType>());

    EXPECT_GE(data.survivorCardDatase.size(), 30u);
    EXPECT_FALSE(data.survivorCardDatase_Normal.empty());
    EXPECT_FALSE(data.survivorCardDatase_Gold.empty());
    EXPECT_FALSE(data.survivorCardDatase_Ultra.empty());

    std::set<ShopData::ChargeType> tabs;
    for (const auto& [key, pack] : data.shopDatase) tabs.insert(pack.type);
    EXPECT_EQ(tabs.size(), 2u);
    EXPECT_GE(data.packageDatase.size(), 3u);
    EXPECT_EQ(data.dailyRewardItemDatabase.size(), 7u);
    EXPECT_EQ(data.leaderboardDatase.size(), 2u);
    EXPECT_NE(StringDatabase::GetString("UI_Gold"), "[STRING]");
}

TEST(GameResources, TheDataFileEndsWithTheStringRows) {
    // Translated rows are appended to the end of the file; keep "languageData" last.
    std::ifstream file(std::string(BARRICADE_SOURCE_DIR) + "/resources/Data/data.json");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    size_t strings = text.find("\"languageData\"");
    ASSERT_NE(strings, std::string::npos);
    // The ordered variant keeps the keys as they stand in the file. Plain json sorts them by name,
    // and the first and last key would say nothing about the file.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(document.items().begin().key(), "init");
    std::string last;
    // Overwritten on each pass, so after the loop it holds the final key.
    for (const auto& item : document.items()) last = item.key();
    EXPECT_EQ(last, "languageData");
}

TEST(GameResources, ReadsThroughTheEngineResourceRoots) {
    // The search roots are shared by the whole process, so they are kept here and put back at the
    // end for the tests that follow.
    const std::vector<std::filesystem::path> saved = engine::Resources::searchRoots();
    std::filesystem::path root = std::filesystem::temp_directory_path() / "barricade_resource_text_test";
    std::filesystem::create_directories(root / "Data");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(root / "Data" / "note.json") << "{\"a\": 1}";
    // Drops assets loaded under the old roots, so the lookups below are answered from the
    // temporary folder. The second call does the same for the note before the old roots return.
    engine::Resources::UnloadAll();
    engine::Resources::SetSearchRoots({root});
    const engine::TextAsset* note = Common::ResourceLoad<engine::TextAsset>("Data/note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "{\"a\": 1}");
    EXPECT_EQ(Common::ResourceLoad<engine::TextAsset>("Data/data"), nullptr);
    GameDataBase data;
    // The temporary root has no Data/data, so LoadData must throw and not leave an empty database
    // behind without a word.
    EXPECT_THROW(data.LoadData(), std::runtime_error);
    engine::Resources::UnloadAll();
    engine::Resources::SetSearchRoots(saved);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace game
