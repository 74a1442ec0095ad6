/*
 * Checks that enums declared through the engine's macros give their names, values and counts, and
 * are parsed only from exact names.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

namespace {
ENGINE_ENUM(Rarity, NORMAL = 1, GOLD, ULTRA, Size)
ENGINE_ENUM(Gun, Sniper, Assault, ShotGun, Pistol, Size)

struct Shop {
    ENGINE_NESTED_ENUM(ChargeType, _Dia, _Gold, _Size)
};
}  // namespace

TEST(EnumNames, NamesValuesAndCount) {
    EXPECT_EQ(engine::EnumName(Rarity::GOLD), "GOLD");
    EXPECT_EQ(engine::ToInt(Rarity::GOLD), 2);
    // The count is the value of the closing Size entry: 4 here, because NORMAL starts at 1.
    EXPECT_EQ(engine::EnumCount<Rarity>(), 4);
    EXPECT_EQ(engine::EnumCount<Gun>(), 4);
    EXPECT_EQ(engine::EnumCount<Shop::ChargeType>(), 2);
    // No entry has the value 0, so the name is empty.
    EXPECT_EQ(engine::EnumName(static_cast<Rarity>(0)), "");
}

TEST(EnumNames, ParseIsExact) {
    EXPECT_EQ(engine::EnumTryParse<Gun>("Pistol"), Gun::Pistol);
    EXPECT_EQ(engine::EnumTryParse<Shop::ChargeType>("_Gold"), Shop::ChargeType::_Gold);
    EXPECT_FALSE(engine::EnumTryParse<Gun>("pistol"));
    EXPECT_FALSE(engine::EnumTryParse<Gun>("3"));
    EXPECT_FALSE(engine::EnumTryParse<Gun>(" Pistol"));
}
