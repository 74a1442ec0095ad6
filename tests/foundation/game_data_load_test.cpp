/*
 * Checks how GameDataBase turns the text of one JSON document into typed tables, and which
 * section, row and key a rejected document reports. The usual pattern is to take MinimalGameData,
 * change one spot, dump it to text and load it into a fresh GameDataBase, since a filled one
 * refuses a second load until Initialize has run. Tests of bad documents mostly go through
 * LoadError, which hands back the caught GameDataError for its fields to be compared. The string
 * table and the two load hooks are static, so they are shared by all databases and outlast a
 * single test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/data/data_row.h"
#include "foundation/data/game_data_base.h"
#include "foundation/text/string_database.h"
#include "tests/foundation/error_log_capture.h"
#include "tests/foundation/minimal_game_data.h"

namespace game {
namespace {
using nlohmann::json;
using testing::MinimalGameData;

// Takes the database by reference so that a test can still look at what was read before the fault.
// Only GameDataError is caught; another exception type leaves the function and fails the test as
// unexpected. When nothing is thrown, the failure is recorded without stopping the test, and a
// blank error is returned, so the caller's field checks still run.
GameDataError LoadError(GameDataBase& data, const json& document) {
    try {
        data.LoadDataFromText(document.dump());
    } catch (const GameDataError& e) {
        return e;
    }
    ADD_FAILURE() << "the document loaded";
    return GameDataError("", "", 0, "", "");
}

TEST(GameDataLoad, ReadsEveryKindOfValue) {
    GameDataBase data;
    data.LoadDataFromText(MinimalGameData().dump());

    const WeaponData& pistol = data.weaponDatase.at(0);
    EXPECT_FLOAT_EQ(pistol.gunDamage, 25.5f);
    EXPECT_FLOAT_EQ(pistol.fireSpeed, 0.15f);
    EXPECT_FLOAT_EQ(pistol.aimDefaultSize, 1.1f);
    EXPECT_FLOAT_EQ(pistol.disableReloadTime, 1.0f);
    EXPECT_EQ(pistol.type, GunType::Pistol);
    EXPECT_EQ(pistol.prefab, "PistolA");
    EXPECT_EQ(pistol.prefName, "PistolA");  // the ItemData part holds the same row
    EXPECT_EQ(static_cast<const ItemData&>(pistol).name, "Pistol");

    const StageData& stage = data.stageDatase.at(0);
    EXPECT_FLOAT_EQ(stage.zombieCreateDelayTimeMax, 3.0f);
    EXPECT_FLOAT_EQ(stage.stagePointPoz_Y, 20.5f);
    EXPECT_EQ(stage.stagePrefName, "Stage_A");
    EXPECT_EQ(stage.mapSceneName, "MapA");

    EXPECT_FLOAT_EQ(data.survivorsShotDefaultTimeLong, 9.5f);  // a number may be written as text
    EXPECT_FLOAT_EQ(data.stageBonusInfinitiMagazineTime, 8.5f);
    EXPECT_EQ(data.quorvexGameID, "77");
    EXPECT_EQ(data.miniGameTime, 90);
    EXPECT_EQ(data.dailyRewardItemDatabase.at(1).itemType, "Mark_Dia");
    EXPECT_EQ(data.achievementDatase.at(0).type, SocialAchievementType::StageClear);
}

TEST(GameDataLoad, FlagsAndDerivedShopValues) {
    GameDataBase data;
    data.LoadDataFromText(MinimalGameData().dump());
    // The two flags treat the number 2 in opposite ways: it hides a shop row but makes a package
    // non-consumable. One shared rule for both would break one of them.
    EXPECT_TRUE(data.shopDatase.at(0).isShow);
    EXPECT_FALSE(data.shopDatase.at(1).isShow);  // "show": 2
    EXPECT_TRUE(data.packageDatase.at(0).isNonConsume);  // "isNonConsume": 2
    // The total already contains the bonus. Taking it off leaves a base of 1380 - 180 = 1200 for
    // the first row and 108 - 9 = 99 for the second.
    EXPECT_EQ(data.shopDatase.at(0).bonusValue(), 180);
    EXPECT_EQ(data.shopDatase.at(0).totalValue(), 1380);
    EXPECT_EQ(data.shopDatase.at(1).bonusValue(), 9);
    EXPECT_EQ(data.shopDatase.at(1).totalValue(), 108);
}

TEST(GameDataLoad, StagePointScaleTakesEveryNumberForm) {
    // An integer, a decimal and a text value are three different JSON types, and the loader has to
    // accept each for the same float field.
    for (const json& scale : {json(1), json(1.25), json("1.25")}) {
        json document = MinimalGameData();
        document["StageData"][0]["stagePointScale"] = scale;
        GameDataBase data;
        data.LoadDataFromText(document.dump());
        // Asking a JSON string for a float throws a type error, so the text case compares against
        // the literal instead of reading the value back.
        EXPECT_FLOAT_EQ(data.stageDatase.at(0).stagePointScale, scale.is_string() ? 1.25f : scale.get<float>());
    }
}

TEST(GameDataLoad, NumbersThatAreNotFiniteAbortNamingTheirKey) {
    // JSON has no literal for infinity or NaN, so those arrive as text. 1e39 is a finite double
    // but lies above the largest float, about 3.4e38, so it must be caught when the value is
    // narrowed, whether written as text or as a number.
    for (const json& scale : {json("inf"), json("-inf"), json("nan"), json("infinity"), json("1e39"), json(1e39)}) {
        json document = MinimalGameData();
        document["StageData"][0]["stagePointScale"] = scale;
        GameDataBase data;
        GameDataError e = LoadError(data, document);
        EXPECT_EQ(e.section(), "StageData") << scale;
        EXPECT_EQ(e.key(), "stagePointScale") << scale;
    }
}

TEST(GameDataLoad, ZombieCountWrittenAsDecimalAborts) {
    json document = MinimalGameData();
    // The dump keeps the decimal point and writes 3.0, so the loader meets a floating value and
    // not an integer. A whole value in decimal form is still refused for a count.
    document["StageData"][0]["zombieCount"] = 3.0;
    GameDataBase data;
    GameDataError e = LoadError(data, document);
    EXPECT_EQ(e.section(), "StageData");
    EXPECT_EQ(e.row(), 0);
    EXPECT_EQ(e.key(), "zombieCount");
}

// Rows that name no other row used to load and fail only later: a start weapon of 999 reported
// "vector::_M_range_check" when the first profile was made, a stage without zombies never ended.
TEST(GameDataLoad, RowsThatNameNoOtherRowAreRejectedWhereTheyStand) {
    // The minimal data holds weapons 0 and 1, so index 2 is the first one past the end, while 999
    // and -1 are far off on either side. A count of 0 is rejected together with the negative ones,
    // which puts the lowest accepted count at 1.
    const struct {
        const char* section;
        int row;  // kNoRow for a settings object
        const char* key;
        json value;
        const char* problem;
    } cases[] = {
        {"init", GameDataError::kNoRow, "startWeaponIndex_1", 999, "no WeaponData row has index 999"},
        {"init", GameDataError::kNoRow, "startWeaponIndex_2", -1, "no WeaponData row has index -1"},
        {"MiniGameSettingData", GameDataError::kNoRow, "WeaponIndex_2", 2, "no WeaponData row has index 2"},
        {"StageData", 0, "zombieCount", -5, "must be above 0"},
        {"StageData", 0, "zombieCount", 0, "must be above 0"},
        {"StageData", 0, "zombieGroupIndex", 42, "no ZombieGroupData row has groupIndex 42"},
        {"MiniGameData", 0, "zombieCount", -5, "must be above 0"},
        {"InfinitiGameData", 0, "zombieGroupIndex", 9, "no ZombieGroupData row has groupIndex 9"},
        {"MultiGameData", 0, "zombieCount", -1, "must be above 0"},
    };
    for (const auto& c : cases) {
        // The cases share one loop body, so the trace adds section and key to a failure message to
        // show which case it came from.
        SCOPED_TRACE(std::string(c.section) + "." + c.key);
        json document = MinimalGameData();
        // A settings section is a single object and is edited directly. The other sections are
        // arrays, where the row number picks the object to spoil.
        json& holder = c.row == GameDataError::kNoRow ? document[c.section] : document[c.section][c.row];
        holder[c.key] = c.value;
        GameDataBase data;
        GameDataError e = LoadError(data, document);
        EXPECT_EQ(e.source(), "Data/data");
        EXPECT_EQ(e.section(), c.section);
        EXPECT_EQ(e.row(), c.row);
        EXPECT_EQ(e.key(), c.key);
        // Looks for the problem as part of the message, so the text around it may change without
        // breaking the test.
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

// A number beyond what a double holds used to escape as the JSON library's own error, naming no file.
TEST(GameDataLoad, ANumberTooLargeForADoubleNamesTheFile) {
    std::string text = MinimalGameData().dump();
    const std::string scale = "\"stagePointScale\":";
    // The literal goes into the dumped text because a json value could not hold 1e400. The old
    // number moves to a made-up key, giving "stagePointScale":1e400,"was":<old number>, so the
    // text stays well formed and the size of the number is the only fault.
    text.insert(text.find(scale) + scale.size(), "1e400,\"was\":");
    GameDataBase data;
    // LoadError takes a json document and dumps it itself, so this text, edited after the dump,
    // needs its own try block.
    try {
        data.LoadDataFromText(text);
        ADD_FAILURE() << "the document loaded";
    } catch (const GameDataError& e) {
        EXPECT_EQ(e.source(), "Data/data");
        EXPECT_NE(std::string(e.what()).find("1e400"), std::string::npos) << e.what();
    }
}

TEST(GameDataLoad, RowsThatNameMissingResourcesAreListedWithTheirKeys) {
    GameDataBase data;
    data.LoadDataFromText(MinimalGameData().dump());
    // Full file names, extension included, of one weapon prefab, one shot sound and one stage
    // layout. Each is expected to produce one entry in the result.
    const std::set<std::string> absent = {"Prefabs/Weapon/RifleA.json", "Sound/SFX/gun_a_shoot.wav",
                                          "Prefabs/StageLevelData/Stage_A.json"};
    // The callback answers whether a resource exists. Path and extension arrive separately and are
    // joined here to match the names in the set.
    std::vector<GameDataError> missing = data.MissingResources([&](std::string_view path, std::string_view extension) {
        return !absent.contains(std::string(path) + std::string(extension));
    });
    // Has to stop the test on a mismatch: the loop below runs over missing but indexes expected,
    // so a fourth entry would read past the end of that array.
    ASSERT_EQ(missing.size(), 3u);
    const struct {
        const char* section;
        int row;
        const char* key;
    } expected[] = {{"StageData", 0, "prefab"}, {"WeaponData", 0, "shotSoundName"}, {"WeaponData", 1, "prefab"}};
    for (size_t i = 0; i < missing.size(); ++i) {
        EXPECT_EQ(missing[i].section(), expected[i].section) << i;
        EXPECT_EQ(missing[i].row(), expected[i].row) << i;
        EXPECT_EQ(missing[i].key(), expected[i].key) << i;
        EXPECT_NE(std::string(missing[i].what()).find("not among the resources"), std::string::npos) << missing[i].what();
    }
}

TEST(GameDataLoad, StartSurvivorIndexKeepsEmptyPieces) {
    json document = MinimalGameData();
    // Splitting at the commas gives three pieces, the middle one empty. Dropping it would move "7"
    // from position 2 to position 1. The pieces stay text and are not turned into numbers.
    document["init"]["startSurvivorIndex"] = "3,,7";
    GameDataBase data;
    data.LoadDataFromText(document.dump());
    EXPECT_EQ(data.startSurvivorIndex, (std::vector<std::string>{"3", "", "7"}));
}

TEST(GameDataLoad, TheLastMiniGameRowRemains) {
    json document = MinimalGameData();
    json rows = json::array();
    for (int i = 0; i < 3; ++i) {
        json row = document["MiniGameData"][0];
        // The copies need indices of their own. The names differ too, so the check can tell which
        // row was kept.
        row["index"] = i;
        row["name"] = "Mini " + std::to_string(i);
        rows.push_back(row);
    }
    document["MiniGameData"] = rows;
    GameDataBase data;
    data.LoadDataFromText(document.dump());
    // singleMiniData holds a single row, so each row read replaces the one before, and of Mini 0,
    // Mini 1 and Mini 2 the last stays.
    EXPECT_EQ(data.singleMiniData.stageName, "Mini 2");

    document["MiniGameData"] = json::array();
    // An empty array is a valid section and must not abort the load. A second database is used
    // because the first one is already filled.
    GameDataBase blank;
    blank.LoadDataFromText(document.dump());
    EXPECT_EQ(blank.singleMiniData.stageName, "");
}

TEST(GameDataLoad, ComposeRowsAreKeyedByTheirType) {
    json document = MinimalGameData();
    document["SurvivorComposeData"][0]["type"] = "Gold_Ultra";
    // Index 0 is set on purpose to differ from the expected key. The row is then found under 4,
    // which shows that the key comes from the type name and not from the index.
    document["SurvivorComposeData"][0]["index"] = 0;
    GameDataBase data;
    data.LoadDataFromText(document.dump());
    ASSERT_EQ(data.survivorComposeDatase.count(4), 1u);
    EXPECT_EQ(data.GetSurvivorComposeData(SurvivorComposeDataType::Gold_Ultra).normalPer, 85);
    // A type without a row throws instead of returning a null or blank row, so callers must ask
    // only for types present in the data or be ready to catch.
    EXPECT_THROW(data.GetSurvivorComposeData(SurvivorComposeDataType::Normal_Normal), std::out_of_range);
}

TEST(GameDataLoad, CardsAreSortedIntoRarityListsInFileOrder) {
    GameDataBase data;
    data.LoadDataFromText(MinimalGameData().dump());
    // Stops here on a wrong size, because the next lines index the list. Survivor_A standing
    // before Survivor_C shows that the list keeps the order of the rows.
    ASSERT_EQ(data.survivorCardDatase_Normal.size(), 2u);
    EXPECT_EQ(data.survivorCardDatase_Normal[0].name, "Survivor_A");
    EXPECT_EQ(data.survivorCardDatase_Normal[1].name, "Survivor_C");
    ASSERT_EQ(data.survivorCardDatase_Ultra.size(), 1u);
    EXPECT_TRUE(data.survivorCardDatase_Gold.empty());
}

TEST(GameDataLoad, WeaponTypeAsNumberLogsAndLoadsButWrongCaseAborts) {
    // Stays alive over both loads, so its lines add up: one from the numeric type, then one more
    // from the wrongly cased name.
    testing::ErrorLogCapture log;
    json document = MinimalGameData();
    // A number in place of a name is tolerated: the load logs one error line and goes on, and the
    // row ends up as Pistol.
    document["WeaponData"][0]["type"] = "3";
    GameDataBase data;
    data.LoadDataFromText(document.dump());
    EXPECT_EQ(data.weaponDatase.at(0).type, GunType::Pistol);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Not found Enum-Value : GunType3\n"});

    // Names match with their case. This one is logged too, but then ends the load with an error
    // that names the section and key.
    document["WeaponData"][0]["type"] = "sniper";
    GameDataBase other;
    GameDataError e = LoadError(other, document);
    EXPECT_EQ(e.section(), "WeaponData");
    EXPECT_EQ(e.key(), "type");
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(GameDataLoad, DuplicateKeysAbortAndKeepWhatWasRead) {
    json document = MinimalGameData();
    // Gives the third row a key that an earlier row already uses. The error points at row 2, the
    // later of the two, because the clash shows only when that row is added.
    document["ZombieGroupData"][2]["index"] = 1;
    GameDataBase data;
    GameDataError e = LoadError(data, document);
    EXPECT_EQ(e.section(), "ZombieGroupData");
    EXPECT_EQ(e.row(), 2);
    EXPECT_EQ(e.key(), "index");
    EXPECT_EQ(data.stageDatase.size(), 1u);  // read before the fault
    // Rows 0 and 1 were stored before row 2 was refused. A failed load does not roll back, so
    // whoever catches the error holds a partly filled database.
    EXPECT_EQ(data.zombieGroupDatase.size(), 2u);
    EXPECT_TRUE(data.weaponDatase.empty());  // after it
}

TEST(GameDataLoad, MissingSectionsAndKeysAreNamed) {
    json document = MinimalGameData();
    document.erase("MultiBossData");
    GameDataBase data;
    EXPECT_EQ(LoadError(data, document).section(), "MultiBossData");

    document = MinimalGameData();
    document["init"].erase("ShopMenuUnLockStageIndex");
    GameDataBase other;
    GameDataError e = LoadError(other, document);
    EXPECT_EQ(e.section(), "init");
    EXPECT_EQ(e.key(), "ShopMenuUnLockStageIndex");

    GameDataBase broken;
    // Text cut off in the middle of an object must surface as GameDataError as well, not as the
    // JSON library's own exception, so callers need to catch one type only.
    EXPECT_THROW(broken.LoadDataFromText("{\"init\": "), GameDataError);
}

TEST(GameDataLoad, ASecondLoadNeedsInitializeFirst) {
    GameDataBase data;
    data.LoadDataFromText(MinimalGameData().dump());
    EXPECT_THROW(data.LoadDataFromText(MinimalGameData().dump()), GameDataError);

    data.Initialize();
    EXPECT_TRUE(data.stageDatase.empty());
    // The rarity lists are filled alongside the card table and must be emptied with it, or cards
    // from the earlier load would linger in them.
    EXPECT_TRUE(data.survivorCardDatase_Normal.empty());
    EXPECT_TRUE(data.achievementDatase.empty());
    EXPECT_EQ(data.miniGameTime, 90);  // settings keep their values
    data.LoadDataFromText(MinimalGameData().dump());
    EXPECT_EQ(data.stageDatase.size(), 1u);
    EXPECT_EQ(data.achievementDatase.size(), 1u);
}

TEST(GameDataLoad, HooksOfTheLayersAbove) {
    // Both hooks are static and would leak into later tests, so they are saved here and put back
    // after the load. The second one captures local variables by reference, so it must not stay
    // installed once this test has returned.
    auto savedLang = GameDataBase::deviceLangByAds;
    auto savedSocial = GameDataBase::onSocialTablesLoaded;
    GameDataBase data;
    // Starts at 99, a value the tables do not reach here, so a hook that was not called cannot be
    // mistaken for one that saw an empty table.
    size_t leaderboardsSeen = 99, daysSeen = 99;
    GameDataBase::deviceLangByAds = [] { return std::string("kr"); };
    GameDataBase::onSocialTablesLoaded = [&] {
        leaderboardsSeen = data.leaderboardDatase.size();
        daysSeen = data.dailyRewardItemDatabase.size();
    };
    data.LoadDataFromText(MinimalGameData().dump());
    GameDataBase::deviceLangByAds = savedLang;
    GameDataBase::onSocialTablesLoaded = savedSocial;

    // The kr returned by the language hook ends up in the lang parameter, so the hook has to be
    // set before the load that builds this address.
    EXPECT_EQ(data.crossPromotionURL, "https://promo.test.invalid/list?lang=kr&screen=col");
    EXPECT_EQ(leaderboardsSeen, 1u);  // right after the social tables, before the daily strip
    EXPECT_EQ(daysSeen, 0u);
}

TEST(GameDataLoad, BuildsTheStringTableFirst) {
    json document = MinimalGameData();
    document["languageData"][0]["English"] = "Coins";
    document.erase("init");  // the load fails after the strings
    GameDataBase data;
    EXPECT_THROW(data.LoadDataFromText(document.dump()), GameDataError);
    // The load threw for want of the init section, yet the new text is there, so the strings are
    // built before init is read. Messages can then be looked up even when the rest of the data is
    // refused.
    EXPECT_EQ(StringDatabase::GetString("UI_Gold"), "Coins");
}

TEST(GameDataLoad, LoadPubItemDataFillsTheItemPart) {
    json row = MinimalGameData()["WeaponData"][1];
    ItemData item;
    // Static, so it fills a plain ItemData from one row without any database. The row comes with
    // the source, section and row number that load errors carry.
    GameDataBase::LoadPubItemData(item, DataRow(row, "Data/data", "WeaponData", 1));
    EXPECT_EQ(item.index, 1);
    EXPECT_EQ(item.prefName, "RifleA");
    EXPECT_EQ(item.gold, 500);
}

}  // namespace
}  // namespace game
