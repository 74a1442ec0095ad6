// Enumerations of the player profile's purchases and medals.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

ENGINE_ENUM(ItemType, Weapon, Survivor, TNT, HP, SurvivorGacha, Size)
ENGINE_ENUM(RewardType, None, Gold, Dia, Exp, Energy, Size)
// `Size` is "no medal".
ENGINE_ENUM(MedalType, Mark_BronzeSkull, Mark_SilverSkull, Mark_GoldSkull, Size)

constexpr std::string_view EnumTypeName(ItemType) { return "ItemType"; }
constexpr std::string_view EnumTypeName(RewardType) { return "RewardType"; }
constexpr std::string_view EnumTypeName(MedalType) { return "MedalType"; }

}  // namespace game
