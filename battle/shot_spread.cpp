/*
 * Adds three parts into a radius: the aim size's signed fraction, a base of 0.3 and the bloom's
 * growth.
 */
#include "battle/shot_spread.h"

#include <cmath>

namespace game {

namespace {

constexpr float kBaseSpread = 0.3f;

float AimSizeShare(float aimDefaultSize) {
    const float fraction = std::fmod(aimDefaultSize, 1.0f);
    return aimDefaultSize < 1 ? -fraction : fraction;
}

}  // namespace

std::optional<float> SingleRaySpreadRadius(float aimDefaultSize, float bloom, GunType type) {
    if (bloom <= 1) return std::nullopt;
    // Aim size 1.25 at bloom 2.5 gives 0.25 + 0.3 + 1.5 = 2.05, or 1.05 for a sniper.
    const float grown = type == GunType::Sniper ? std::fmod(bloom, 1.0f) : bloom - 1;
    return AimSizeShare(aimDefaultSize) + kBaseSpread + grown;
}

float PelletSpreadRadius(float aimDefaultSize, float bloom) {
    return AimSizeShare(aimDefaultSize) + kBaseSpread + std::fmod(bloom, 1.0f);
}

}  // namespace game
