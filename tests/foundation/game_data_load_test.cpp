#include <gtest/gtest.h>

#include "foundation/data/data_row.h"
#include "foundation/data/game_data_base.h"
#include "foundation/text/string_database.h"
#include "tests/foundation/error_log_capture.h"
#include "tests/foundation/minimal_game_data.h"

namespace game {
namespace {
using nlohmann::json;
using testing::MinimalGameData;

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
    EXPECT_TRUE(data.shopDatase.at(0).isShow);
    EXPECT_FALSE(data.shopDatase.at(1).isShow);  // "show": 2
    EXPECT_TRUE(data.packageDatase.at(0).isNonConsume);  // "isNonConsume": 2
    EXPECT_EQ(data.shopDatase.at(0).bonusValue(), 180);
    EXPECT_EQ(data.shopDatase.at(0).totalValue(), 1380);
    EXPECT_EQ(data.shopDatase.at(1).bonusValue(), 9);
    EXPECT_EQ(data.shopDatase.at(1).totalValue(), 108);
}

TEST(GameDataLoad, StagePointScaleTakesEveryNumberForm) {
    for (const json& scale : {json(1), json(1.25), json("1.25")}) {
        json document = MinimalGameData();
        document["StageData"][0]["stagePointScale"] = scale;
        GameDataBase data;
        data.LoadDataFromText(document.dump());
        EXPECT_FLOAT_EQ(data.stageDatase.at(0).stagePointScale, scale.is_string() ? 1.25f : scale.get<float>());
    }
}

TEST(GameDataLoad, NumbersThatAreNotFiniteAbortNamingTheirKey) {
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
    document["StageData"][0]["zombieCount"] = 3.0;
    GameDataBase data;
    GameDataError e = LoadError(data, document);
    EXPECT_EQ(e.section(), "StageData");
    EXPECT_EQ(e.row(), 0);
    EXPECT_EQ(e.key(), "zombieCount");
}

TEST(GameDataLoad, StartSurvivorIndexKeepsEmptyPieces) {
    json document = MinimalGameData();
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
        row["index"] = i;
        row["name"] = "Mini " + std::to_string(i);
        rows.push_back(row);
    }
    document["MiniGameData"] = rows;
    GameDataBase data;
    data.LoadDataFromText(document.dump());
    EXPECT_EQ(data.singleMiniData.stageName, "Mini 2");

    document["MiniGameData"] = json::array();
    GameDataBase blank;
    blank.LoadDataFromText(document.dump());
    EXPECT_EQ(blank.singleMiniData.stageName, "");
}

TEST(GameDataLoad, ComposeRowsAreKeyedByTheirType) {
    json document = MinimalGameData();
    document["SurvivorComposeData"][0]["type"] = "Gold_Ultra";
    document["SurvivorComposeData"][0]["index"] = 0;
    GameDataBase data;
    data.LoadDataFromText(document.dump());
    ASSERT_EQ(data.survivorComposeDatase.count(4), 1u);
    EXPECT_EQ(data.GetSurvivorComposeData(SurvivorComposeDataType::Gold_Ultra).normalPer, 85);
    EXPECT_THROW(data.GetSurvivorComposeData(SurvivorComposeDataType::Normal_Normal), std::out_of_range);
}

TEST(GameDataLoad, CardsAreSortedIntoRarityListsInFileOrder) {
    GameDataBase data;
    data.LoadDataFromText(MinimalGameData().dump());
    ASSERT_EQ(data.survivorCardDatase_Normal.size(), 2u);
    EXPECT_EQ(data.survivorCardDatase_Normal[0].name, "Survivor_A");
    EXPECT_EQ(data.survivorCardDatase_Normal[1].name, "Survivor_C");
    ASSERT_EQ(data.survivorCardDatase_Ultra.size(), 1u);
    EXPECT_TRUE(data.survivorCardDatase_Gold.empty());
}

TEST(GameDataLoad, WeaponTypeAsNumberLogsAndLoadsButWrongCaseAborts) {
    testing::ErrorLogCapture log;
    json document = MinimalGameData();
    document["WeaponData"][0]["type"] = "3";
    GameDataBase data;
    data.LoadDataFromText(document.dump());
    EXPECT_EQ(data.weaponDatase.at(0).type, GunType::Pistol);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Not found Enum-Value : GunType3\n"});

    document["WeaponData"][0]["type"] = "sniper";
    GameDataBase other;
    GameDataError e = LoadError(other, document);
    EXPECT_EQ(e.section(), "WeaponData");
    EXPECT_EQ(e.key(), "type");
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(GameDataLoad, DuplicateKeysAbortAndKeepWhatWasRead) {
    json document = MinimalGameData();
    document["ZombieGroupData"][2]["index"] = 1;
    GameDataBase data;
    GameDataError e = LoadError(data, document);
    EXPECT_EQ(e.section(), "ZombieGroupData");
    EXPECT_EQ(e.row(), 2);
    EXPECT_EQ(e.key(), "index");
    EXPECT_EQ(data.stageDatase.size(), 1u);  // read before the fault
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
    EXPECT_THROW(broken.LoadDataFromText("{\"init\": "), GameDataError);
}

TEST(GameDataLoad, ASecondLoadNeedsInitializeFirst) {
    GameDataBase data;
    data.LoadDataFromText(MinimalGameData().dump());
    EXPECT_THROW(data.LoadDataFromText(MinimalGameData().dump()), GameDataError);

    data.Initialize();
    EXPECT_TRUE(data.stageDatase.empty());
    EXPECT_TRUE(data.survivorCardDatase_Normal.empty());
    EXPECT_TRUE(data.achievementDatase.empty());
    EXPECT_EQ(data.miniGameTime, 90);  // settings keep their values
    data.LoadDataFromText(MinimalGameData().dump());
    EXPECT_EQ(data.stageDatase.size(), 1u);
    EXPECT_EQ(data.achievementDatase.size(), 1u);
}

TEST(GameDataLoad, HooksOfTheLayersAbove) {
    auto savedLang = GameDataBase::deviceLangByAds;
    auto savedSocial = GameDataBase::onSocialTablesLoaded;
    GameDataBase data;
    size_t leaderboardsSeen = 99, daysSeen = 99;
    GameDataBase::deviceLangByAds = [] { return std::string("kr"); };
    GameDataBase::onSocialTablesLoaded = [&] {
        leaderboardsSeen = data.leaderboardDatase.size();
        daysSeen = data.dailyRewardItemDatabase.size();
    };
    data.LoadDataFromText(MinimalGameData().dump());
    GameDataBase::deviceLangByAds = savedLang;
    GameDataBase::onSocialTablesLoaded = savedSocial;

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
    EXPECT_EQ(StringDatabase::GetString("UI_Gold"), "Coins");
}

TEST(GameDataLoad, LoadPubItemDataFillsTheItemPart) {
    json row = MinimalGameData()["WeaponData"][1];
    ItemData item;
    GameDataBase::LoadPubItemData(item, DataRow(row, "Data/data", "WeaponData", 1));
    EXPECT_EQ(item.index, 1);
    EXPECT_EQ(item.prefName, "RifleA");
    EXPECT_EQ(item.gold, 500);
}

}  // namespace
}  // namespace game
