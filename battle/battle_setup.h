// What the program sets up for battles once, at start: the names of the battle's layers, and
// the test stage that --stage N --mode Single|Mini|Infiniti asks a directly started battle for.
#pragma once

#include <optional>
#include <string>

namespace game {

inline constexpr int kZombieLayer = 8;
inline constexpr int kMapGimmickLayer = 9;
inline constexpr int kWeaponLayer = 10;
inline constexpr int kEffectLayer = 11;
// The maps' solid surfaces: shots hit them, and no trigger (zombies, the player, blasts) meets them.
inline constexpr int kMapLayer = 12;

// False (with the reason in `error`) when the test flags cannot be used.
bool ConfigureBattle(std::optional<std::string> stage, std::optional<std::string> mode, std::string& error);

}  // namespace game
