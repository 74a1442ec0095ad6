// How far a shot's ray origin may stray from the camera while the aim marker is bloomed. The
// weapon's base aim size contributes its fractional part (negative below 1, which turns the
// offset round), and the bloom adds what it has grown by.
#pragma once

#include <optional>

#include "foundation/data/game_enums.h"

namespace game {

// The spread radius of a single ray at bloom `bloom` (the marker's scale x); none while the marker
// is settled (bloom 1 or below). A sniper rifle counts only the bloom's fractional part.
std::optional<float> SingleRaySpreadRadius(float aimDefaultSize, float bloom, GunType type);

// The spread radius of a shotgun pellet; pellets always spread.
float PelletSpreadRadius(float aimDefaultSize, float bloom);

}  // namespace game
