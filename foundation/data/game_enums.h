// Enumerations that the game-data file names by member.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

// Size closes the list, so it equals the number of members when counting starts at 0: here Sniper
// is 0, Pistol 3 and Size 4. Data rows give members by name, so renaming one means changing the
// data too, while reordering changes the numeric values.
ENGINE_ENUM(GunType, Sniper, Assault, ShotGun, Pistol, Size)

ENGINE_ENUM(ZombieType, Zombie_Normal, Zombie_Speed, Zombie_Fat, Zombie_InkBlood, Zombie_Bomb,
            Zombie_Revival, Zombie_Boss, Zombie_Tutorial, Zombie_Bonus_Gold, Zombie_Bonus_Magazine,
            Zombie_Bonus_HP, Size)

ENGINE_ENUM(EtcShopItemType, SurvivarGacha, BuyTNT, UpgradeHP, Size)

ENGINE_ENUM(SurvivorComposeDataType, Normal_Normal, Normal_Gold, Normal_Ultra, Gold_Gold, Gold_Ultra,
            Ultra_Ultra, Size)

// Starts at 1: a card's rarity is never 0.
ENGINE_ENUM(SurvivorCardRareType, NORMAL = 1, GOLD, ULTRA, Size)

ENGINE_ENUM(SocialAchievementType, StageClear, Mark_BronzeSkull, Mark_SilverSkull, Mark_GoldSkull,
            SurvivorBuy, FirstKill, FirstDamage, Size)

// Type names for the "member not found" log line.
constexpr std::string_view EnumTypeName(GunType) { return "GunType"; }
// The unnamed argument only selects the overload by its type; its value is never read.
constexpr std::string_view EnumTypeName(ZombieType) { return "ZombieType"; }
constexpr std::string_view EnumTypeName(EtcShopItemType) { return "EtcShopItemType"; }
constexpr std::string_view EnumTypeName(SurvivorComposeDataType) { return "SurvivorComposeDataType"; }
// With NORMAL at 1, GOLD is 2, ULTRA 3 and Size 4, so Size is one more than the number of
// rarities.
constexpr std::string_view EnumTypeName(SurvivorCardRareType) { return "SurvivorCardRareType"; }
constexpr std::string_view EnumTypeName(SocialAchievementType) { return "SocialAchievementType"; }

}  // namespace game
