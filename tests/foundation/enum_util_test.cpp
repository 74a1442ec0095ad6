/*
 * Checks how EnumUtil::Parse turns text into an enum value: a member name first, then a decimal
 * number, else an exception. Text that is no member name also logs one line, even when the number
 * is accepted.
 */
#include <gtest/gtest.h>

#include "foundation/data/enum_util.h"
#include "foundation/data/game_enums.h"
#include "foundation/data/shop_data.h"
#include "tests/foundation/error_log_capture.h"

namespace game {
namespace {

TEST(EnumUtil, MemberNameParsesWithoutALogLine) {
    testing::ErrorLogCapture log;
    EXPECT_EQ(EnumUtil::Parse<GunType>("ShotGun"), GunType::ShotGun);
    EXPECT_EQ(EnumUtil::Parse<SurvivorCardRareType>("ULTRA"), SurvivorCardRareType::ULTRA);
    EXPECT_EQ(EnumUtil::Parse<ShopData::ChargeType>("_Gold"), ShopData::ChargeType::_Gold);
    EXPECT_TRUE(log.lines.empty());
}

TEST(EnumUtil, NumberLogsTheNotFoundLineAndStillParses) {
    testing::ErrorLogCapture log;
    EXPECT_EQ(EnumUtil::Parse<GunType>("3"), GunType::Pistol);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Not found Enum-Value : GunType3\n");
}

TEST(EnumUtil, WrongLetterCaseLogsAndThrows) {
    testing::ErrorLogCapture log;
    EXPECT_THROW(EnumUtil::Parse<GunType>("sniper"), std::invalid_argument);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Not found Enum-Value : GunTypesniper\n");
}

TEST(EnumUtil, OnlyDecimalNumbersAreTheFallback) {
    // The number may have spaces around it and one sign, and a negative one comes back unchanged.
    EXPECT_EQ(engine::ToInt(EnumUtil::Parse<ZombieType>(" 7 ")), 7);
    EXPECT_EQ(engine::ToInt(EnumUtil::Parse<ZombieType>("+2")), 2);
    EXPECT_EQ(engine::ToInt(EnumUtil::Parse<ZombieType>("-1")), -1);
    // Empty text, hex, a fraction, a double sign and a number too big for 32 bits are refused.
    for (const char* bad : {"", "0x3", "3.0", "+-3", "99999999999"})
        EXPECT_THROW(EnumUtil::Parse<ZombieType>(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace game
