// The score of a kill within a combo: the multiplier by combo length, the gradient sprites the
// combo display takes its colours from, and the endless mode's flat kill score.
#pragma once

namespace game {

inline constexpr float kComboWindowSeconds = 5;

struct ComboTier {
    const char* topSprite;
    const char* bottomSprite;
    float multiplier;
};

constexpr ComboTier ComboTierOf(int comboCount) {
    if (comboCount <= 1) return {"10_Top", "10_Buttom", 1};
    if (comboCount <= 10) return {"10_Top", "10_Buttom", 1.5f};
    if (comboCount <= 20) return {"20_Top", "20_Buttom", 2};
    return {"30_Top", "30_Buttom", 2.5f};
}

// Cut towards zero, as the kill's score always is.
constexpr int ComboScore(int score, int comboCount) {
    return static_cast<int>(static_cast<float>(score) * ComboTierOf(comboCount).multiplier);
}

constexpr int InfinitiKillScore(int comboCount, bool isHeadShot) {
    return 1 + (comboCount > 1 ? 1 : 0) + (isHeadShot ? 1 : 0);
}

}  // namespace game
