// The rules a single-player win pays by: the medal and gold of a score against the stage's
// thresholds, which medal a stage keeps, the one-time TNT bonus, and the menu a first clear opens.
#pragma once

#include "foundation/data/game_data_base.h"
#include "foundation/data/stage_data.h"
#include "foundation/profile/profile_enums.h"

namespace game {

struct StageMedal {
    MedalType medal = MedalType::Size;
    int rewardGold = 0;
};

inline StageMedal StageMedalFor(const StageData& stage, int score) {
    if (score >= stage.score2) return {MedalType::Mark_GoldSkull, stage.rewardGold2};
    if (score >= stage.score1) return {MedalType::Mark_SilverSkull, stage.rewardGold1};
    if (score >= stage.score0) return {MedalType::Mark_BronzeSkull, stage.rewardGold0};
    return {};
}

// A stage without a medal takes any result; otherwise only a better medal replaces the stored one.
inline MedalType BetterMedal(MedalType stored, MedalType won) {
    if (stored == MedalType::Size) return won;
    if (won != MedalType::Size && static_cast<int>(won) > static_cast<int>(stored)) return won;
    return stored;
}

// A player out of TNT gets two for a bonus of one.
inline int BonusTntGrant(int heldTnt, int bonusTnt) { return heldTnt <= 0 && bonusTnt == 1 ? 2 : bonusTnt; }

struct UnlockPrompt {
    const char* textKey;
    const char* confirmMethod;
};

// The first menu whose unlock stage the player has just reached, or none.
inline const UnlockPrompt* UnlockPromptFor(const GameDataBase& data, int reachedStageIndex) {
    static constexpr UnlockPrompt kMini{"UI_MiniModeOpenDesc", "GoStageMenu"};
    static constexpr UnlockPrompt kInfiniti{"UI_InfinitiModeOpenDesc", "GoStageMenu"};
    static constexpr UnlockPrompt kMulti{"UI_MultiModeOpenDesc", "GoStageMenu"};
    static constexpr UnlockPrompt kWeapon{"UI_WeaponShopOpenDesc", "GoNewWeaponMenu"};
    static constexpr UnlockPrompt kSurvivor{"UI_SurvivorOpenDesc", "GoNewSurvivorMenu"};
    static constexpr UnlockPrompt kShop{"UI_ItemShopOpenDesc", "GoNewStoreMenu"};
    const std::pair<int, const UnlockPrompt*> table[] = {
        {data.miniModeUnLockStageIndex, &kMini},         {data.infinitiModeUnLockStageIndex, &kInfiniti},
        {data.multiUnLockStageIndex, &kMulti},           {data.weaponMenuUnLockStageIndex, &kWeapon},
        {data.survivorMenuUnLockStageIndex, &kSurvivor}, {data.shopMenuUnLockStageIndex, &kShop},
    };
    for (const auto& [stageIndex, prompt] : table)
        if (stageIndex == reachedStageIndex) return prompt;
    return nullptr;
}

}  // namespace game
