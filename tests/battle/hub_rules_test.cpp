// The pure rules the hub scores and pays by: combo tiers, the endless kill score, the medal and
// gold of a score, which medal a stage keeps, the one-time TNT bonus, the unlock prompt order,
// and the mini game's clock text.
#include <gtest/gtest.h>

#include "battle/combo_score.h"
#include "battle/mini_game_top_view_container.h"
#include "battle/stage_reward.h"

namespace game {
namespace {

TEST(HubComboScore, MultipliesByComboLengthAndCutsTowardsZero) {
    struct Case {
        int score, comboCount, expected;
    };
    for (const Case c : {Case{25, 1, 25}, Case{25, 2, 37}, Case{25, 10, 37}, Case{25, 11, 50}, Case{25, 20, 50},
                         Case{25, 21, 62}, Case{25, 99, 62}, Case{0, 5, 0}})
        EXPECT_EQ(ComboScore(c.score, c.comboCount), c.expected) << c.score << " at combo " << c.comboCount;
}

TEST(HubComboScore, TierSpritesFollowTheLength) {
    // A length of 10 still belongs to the 10 sprites and 11 is the first to use the 20 ones, the
    // same edges as the score tiers.
    EXPECT_STREQ(ComboTierOf(10).topSprite, "10_Top");
    EXPECT_STREQ(ComboTierOf(11).bottomSprite, "20_Buttom");
    EXPECT_STREQ(ComboTierOf(21).topSprite, "30_Top");
}

// The combo part is a flat 1 from the second kill on and does not grow: a head shot at combo 7 is
// 1 + 1 + 1 = 3.
TEST(HubComboScore, EndlessKillsScoreOnePlusComboPlusHeadShot) {
    EXPECT_EQ(InfinitiKillScore(1, false), 1);
    EXPECT_EQ(InfinitiKillScore(1, true), 2);
    EXPECT_EQ(InfinitiKillScore(2, false), 2);
    EXPECT_EQ(InfinitiKillScore(7, true), 3);
}

TEST(HubStageReward, ThresholdsPickMedalAndGold) {
    StageData stage;
    stage.score0 = 100, stage.score1 = 200, stage.score2 = 300;
    stage.rewardGold0 = 10, stage.rewardGold1 = 20, stage.rewardGold2 = 30;
    struct Case {
        int score;
        MedalType medal;
        int gold;
    };
    // Each threshold is inclusive, so 100 already earns bronze while 99 earns nothing.
    // MedalType::Size stands for no medal and goes with 0 gold. Above the top threshold the reward
    // stays at 30.
    for (const Case c : {Case{99, MedalType::Size, 0}, Case{100, MedalType::Mark_BronzeSkull, 10},
                         Case{199, MedalType::Mark_BronzeSkull, 10}, Case{200, MedalType::Mark_SilverSkull, 20},
                         Case{300, MedalType::Mark_GoldSkull, 30}, Case{5000, MedalType::Mark_GoldSkull, 30}}) {
        const StageMedal won = StageMedalFor(stage, c.score);
        EXPECT_EQ(won.medal, c.medal) << c.score;
        EXPECT_EQ(won.rewardGold, c.gold) << c.score;
    }
}

// Size, the value for no medal, has to lose on either side of the call.
TEST(HubStageReward, AStoredMedalIsOnlyReplacedByABetterOne) {
    EXPECT_EQ(BetterMedal(MedalType::Size, MedalType::Size), MedalType::Size);
    EXPECT_EQ(BetterMedal(MedalType::Size, MedalType::Mark_BronzeSkull), MedalType::Mark_BronzeSkull);
    EXPECT_EQ(BetterMedal(MedalType::Mark_SilverSkull, MedalType::Mark_BronzeSkull), MedalType::Mark_SilverSkull);
    EXPECT_EQ(BetterMedal(MedalType::Mark_SilverSkull, MedalType::Size), MedalType::Mark_SilverSkull);
    EXPECT_EQ(BetterMedal(MedalType::Mark_SilverSkull, MedalType::Mark_GoldSkull), MedalType::Mark_GoldSkull);
}

// Two is a minimum, not an extra one: with no TNT in stock a bonus of 1 is raised to 2, but a
// bonus of 3 stays 3.
TEST(HubStageReward, APlayerWithoutTntGetsTwoForABonusOfOne) {
    EXPECT_EQ(BonusTntGrant(0, 1), 2);
    EXPECT_EQ(BonusTntGrant(1, 1), 1);
    EXPECT_EQ(BonusTntGrant(0, 3), 3);
}

TEST(HubStageReward, TheFirstMenuOpenedAtTheReachedStageIsPrompted) {
    GameDataBase data;
    data.miniModeUnLockStageIndex = 8;
    data.infinitiModeUnLockStageIndex = 15;
    data.multiUnLockStageIndex = 20;
    data.weaponMenuUnLockStageIndex = 2;
    data.survivorMenuUnLockStageIndex = 4;
    data.shopMenuUnLockStageIndex = 8;  // shares the mini game's stage: the mini game is asked first
    EXPECT_STREQ(UnlockPromptFor(data, 8)->textKey, "UI_MiniModeOpenDesc");
    EXPECT_STREQ(UnlockPromptFor(data, 2)->confirmMethod, "GoNewWeaponMenu");
    EXPECT_STREQ(UnlockPromptFor(data, 4)->confirmMethod, "GoNewSurvivorMenu");
    // Only an exact match prompts. Stage 3 is past the weapon menu's 2 and short of the survivor
    // menu's 4, so the result is null.
    EXPECT_EQ(UnlockPromptFor(data, 3), nullptr);
}

TEST(HubMiniClock, ShowsMinutesOnlyWhileThereAreAny) {
    EXPECT_EQ(MiniGameTopViewContainer::ClockText(65), "01:05");
    EXPECT_EQ(MiniGameTopViewContainer::ClockText(60), "01:00");
    // The fraction is dropped, not rounded: 59.5 rounded up would read as a full minute.
    EXPECT_EQ(MiniGameTopViewContainer::ClockText(59.5f), "59");
    EXPECT_EQ(MiniGameTopViewContainer::ClockText(0), "00");
}

}  // namespace
}  // namespace game
