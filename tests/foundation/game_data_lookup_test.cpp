/*
 * Covers the questions asked of a loaded GameDataBase: damage over distance, rows by index, gacha
 * rows by roll, zombie groups, the highest chapter and shop rows by product. The fixture loads the
 * minimal document before each test, and Load can replace it, calling Initialize first because a
 * filled database refuses new data. The tables are public, so some tests change them in place to
 * build a case. A lookup that finds nothing may return null, return an empty list or throw
 * std::out_of_range, and the tests pin down which.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "foundation/data/game_data_base.h"
#include "tests/foundation/minimal_game_data.h"

namespace game {
namespace {
using nlohmann::json;

class GameDataLookup : public ::testing::Test {
protected:
    void Load(const json& document) {
        data.Initialize();
        data.LoadDataFromText(document.dump());
    }
    void SetUp() override { Load(testing::MinimalGameData()); }

    GameDataBase data;
};

struct DamageCase {
    float gunDamage;
    int shortPer, mediumPer, longPer;  // band percents of the weapon's distance group
    float distance;
    float expected;
};

// The distance as a percent of maxDistance picks the band, and that band's percent scales
// gunDamage. The 12.5 and 13.5 cases belong together: rounding halves up would give 13 and 14,
// cutting off would give 12 and 13, and only rounding to the even neighbour gives 12 and 14.
TEST_F(GameDataLookup, DamageByDistanceBandRoundedHalfToEvenAndAtLeastOne) {
    // maxDistance 100, short up to 30 %, medium up to 70 %.
    const DamageCase cases[] = {
        {100, 100, 50, 20, 30, 100},     // 30 is short (30 <= 30)
        {100, 100, 50, 20, 30.5f, 50},   // just past: medium
        {100, 100, 50, 20, 70, 50},      // medium edge
        {100, 100, 50, 20, 70.01f, 20},  // long
        {25, 50, 50, 50, 10, 12},        // 12.5 -> 12
        {27, 50, 50, 50, 10, 14},        // 13.5 -> 14
        {25.5f, 50, 50, 50, 10, 13},     // 12.75 -> 13
        {1, 30, 30, 30, 10, 1},          // 0.3 rounds to 0, floor of 1
        {80, 0, 0, 0, 10, 1},            // a band of 0 % still deals 1
    };
    for (const DamageCase& c : cases) {
        // A copy, so the changes below leave the weapon table alone. The distance row is replaced
        // in the database itself, because the damage lookup reads it from there through the
        // weapon's group.
        WeaponData weapon = data.weaponDatase.at(0);
        weapon.maxDistance = 100;
        weapon.shortDistancePer = 30;
        weapon.mediumDistancePer = 70;
        weapon.gunDamage = c.gunDamage;
        data.weaponDistanceDatase[0] = {0, c.shortPer, c.mediumPer, c.longPer};
        EXPECT_EQ(data.GetWeaponDistanceDamage(weapon, c.distance), c.expected)
            << "damage " << c.gunDamage << " at " << c.distance;
    }
}

TEST_F(GameDataLookup, DamageWithoutADistanceRangeFallsIntoTheLongBand) {
    WeaponData weapon = data.weaponDatase.at(0);
    weapon.maxDistance = 0;
    weapon.gunDamage = 100;
    data.weaponDistanceDatase[0] = {0, 100, 50, 20};
    // With maxDistance 0 the share is NaN here and infinite on the next line. Neither compares as
    // less than or equal to a band limit, so both fall through to the long band: 20 % of 100 is
    // 20.
    EXPECT_EQ(data.GetWeaponDistanceDamage(weapon, 0), 20);   // 0 / 0
    EXPECT_EQ(data.GetWeaponDistanceDamage(weapon, 10), 20);  // infinite
    // No row exists for group 5, and the lookup throws instead of falling back to full damage.
    weapon.distanceGroup = 5;
    EXPECT_THROW(data.GetWeaponDistanceDamage(weapon, 10), std::out_of_range);
}

TEST_F(GameDataLookup, RowsByIndexAndTheirRanges) {
    EXPECT_NE(data.GetStageData(0), nullptr);
    EXPECT_EQ(data.GetStageData(1), nullptr);  // the number of stages
    EXPECT_EQ(data.GetStageData(-1), nullptr);
    EXPECT_EQ(data.GetWeaponData(-1), nullptr);
    EXPECT_EQ(data.GetWeaponData(1)->name, "Rifle");
    // For weapons and cards -1 gives null, but an index past the last row throws. Stages differ
    // and give null at both ends, so a caller cannot treat the lookups alike.
    EXPECT_THROW(data.GetWeaponData(2), std::out_of_range);
    EXPECT_EQ(data.GetSurvivorCardData(-1), nullptr);
    EXPECT_THROW(data.GetSurvivorCardData(3), std::out_of_range);
    EXPECT_EQ(data.GetMultiBossData(0)->hp, 12000);
    EXPECT_EQ(data.GetEtcShopData(1)->type, EtcShopItemType::BuyTNT);
    EXPECT_EQ(data.GetSurvivorGachaData(-1), nullptr);
}

TEST_F(GameDataLookup, GachaRowByCumulativePercent) {
    // Each row's per is an upper limit, not a share: 70, 95 and 100. The first row whose limit is
    // not below the roll wins, so 70 is still NORMAL, while 71 passes it and stops at GOLD. A roll
    // of 101 is above every limit and gives null.
    const std::pair<int, const char*> rolls[] = {{0, "NORMAL"}, {70, "NORMAL"}, {71, "GOLD"}, {95, "GOLD"},
                                                 {96, "ULTRA"}, {100, "ULTRA"}};
    for (auto [roll, rarity] : rolls) {
        const SurvivorGachaData* row = data.GetSurvivorGachaDataPer(roll);
        ASSERT_NE(row, nullptr) << roll;
        EXPECT_EQ(engine::EnumName(row->rareType), rarity) << roll;
    }
    EXPECT_EQ(data.GetSurvivorGachaDataPer(101), nullptr);
    EXPECT_EQ(data.GetSurvivorGachaDataType(SurvivorCardRareType::GOLD)->per, 95);
    EXPECT_EQ(data.GetSurvivorGachaDataType(SurvivorCardRareType::Size), nullptr);
}

TEST_F(GameDataLookup, ZombieGroupRowsAreCopiesInKeyOrder) {
    std::vector<ZombieGroupData> rows = data.GetZombieGroupDatas(0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].zombieType, ZombieType::Zombie_Speed);
    EXPECT_EQ(rows[1].dieSoundName, "die");
    // Changing the returned row must leave the table at 20, so callers may alter their list
    // freely.
    rows[0].probability = 0;
    EXPECT_EQ(data.zombieGroupDatase.at(0).probability, 20);
    EXPECT_TRUE(data.GetZombieGroupDatas(9).empty());
}

TEST_F(GameDataLookup, HighestChapter) {
    json document = testing::MinimalGameData();
    json stages = json::array();
    // Five stages in three chapters, so the expected 3 can only be the highest group and not the
    // number of rows.
    int groups[] = {1, 1, 2, 3, 3};
    for (int i = 0; i < 5; ++i) {
        json stage = document["StageData"][0];
        stage["index"] = i;
        stage["stageGroup"] = groups[i];
        stages.push_back(stage);
    }
    document["StageData"] = stages;
    Load(document);
    EXPECT_EQ(data.GetMaxStageGroupIndex(), 3);
    data.stageDatase.clear();
    // With no stages the answer is 0, not an exception.
    EXPECT_EQ(data.GetMaxStageGroupIndex(), 0);
}

TEST_F(GameDataLookup, AGapInTheKeysFailsTheWalk) {
    json document = testing::MinimalGameData();
    // Moves the second row from key 1 to key 5. The walk counts keys up from 0, so a roll of 10
    // stops at the first row, while 80 goes on to key 1 and throws.
    document["SurvivorGachaData"][1]["index"] = 5;
    Load(document);
    EXPECT_EQ(data.GetSurvivorGachaDataPer(10)->per, 70);  // found before the gap
    EXPECT_THROW(data.GetSurvivorGachaDataPer(80), std::out_of_range);
}

TEST_F(GameDataLookup, ShopRowsByStoreProduct) {
    EXPECT_EQ(data.GetShopDataByItemID("dia.1200")->value, 1200);
    // Product ids are compared with their case, so the same id in capitals finds nothing.
    EXPECT_EQ(data.GetShopDataByItemID("DIA.1200"), nullptr);
    EXPECT_EQ(data.GetPackageDataByItemID("pack.0")->goldvalue, 1000);
    EXPECT_EQ(data.GetPackageDataByItemID("pack.9"), nullptr);
}

}  // namespace
}  // namespace game
