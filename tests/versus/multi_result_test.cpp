// The versus result panel: the ranking, a slot a row even when scores tie, and a win's gold.
#include <gtest/gtest.h>

#include "battle/hud_paths.h"
#include "foundation/util/vx_util.h"
#include "tests/versus/versus_world.h"
#include "versus/multi_result_container.h"

namespace game::testing {
namespace {

class MultiResultTest : public VersusWorld {
protected:
    // The hub holds the panel through a more general pointer; the cast gives access to the ranking
    // slots, medals and labels.
    MultiResultContainer& result() { return *dynamic_cast<MultiResultContainer*>(hub->multiResultContainer.get()); }
    std::string SlotName(int slot) {
        return hud::ChildLabel(result().playerRankingObj[slot].get(), "Player/playerName")->text();
    }
    // A slot has two faces, "Player" for a seated row and "NonePlayer" for an empty one.
    bool SlotFilled(int slot) { return hud::IsShown(hud::Child(result().playerRankingObj[slot].get(), "Player")); }
    std::string InfoText(const char* label) { return hud::ChildLabel(result().info.get(), label)->text(); }
    // The gold of the profile as stored, read back without replacing the one in play.
    static int StoredProfileGold() {
        // LoadData puts the stored profile in Common::mainUserInfo, so this copy of the pointer
        // keeps the one in play alive until it is put back. The gold is read before that.
        std::shared_ptr<UserInfo> inPlay = Common::mainUserInfo;
        UserInfo().LoadData();
        const int gold = Common::mainUserInfo->gold;
        Common::mainUserInfo = inPlay;
        return gold;
    }
};

TEST_F(MultiResultTest, TiedRowsTakeASlotEachInScoreOrder) {
    SeatAi("Mia");
    SeatRival(1, "Leo", "p_leo");
    StartVersus();
    // Three rows for four slots, two of them tied: placing rows by rank alone would put Mia and
    // the player in the same slot.
    topView().UpdatePlayerScorePlus("Leo", 500);
    topView().UpdatePlayerScorePlus("Mia", 300);
    topView().UpdatePlayerScorePlus("PLAYER_1", 300);
    result().SetResult(false);
    EXPECT_EQ(SlotName(0), "Leo");
    // Mia and the player share rank 1; the player's seat comes first.
    EXPECT_EQ(SlotName(1), "PLAYER_1");
    EXPECT_EQ(SlotName(2), "Mia");
    EXPECT_EQ(hud::ChildLabel(result().playerRankingObj[2].get(), "Player/Score/ScoreLabel")->text(), "300");
    EXPECT_TRUE(SlotFilled(2));
    EXPECT_FALSE(SlotFilled(3));
    EXPECT_TRUE(hud::IsShown(hud::Child(result().playerRankingObj[3].get(), "NonePlayer")));
    EXPECT_TRUE(result().failTitle->activeSelf());
    EXPECT_TRUE(result().failMedal->activeSelf());
    EXPECT_FALSE(result().successMedal->activeSelf());
    EXPECT_TRUE(result().button->activeSelf());  // a loss shows its button at once
}

TEST_F(MultiResultTest, AWinPaysTheScoreAndTheCardBonusOnceAndCountsThemUp) {
    struct Case {
        int score;
        float bonusPer;
        int gold;
    };
    // The bonus is a percentage of the score, with the fraction dropped: 1234 * 0.155 = 191.27, so
    // 1234 + 191.27 pays 1425. A score of 0 earns no bonus either.
    for (const Case& c : {Case{1234, 15.5f, 1425}, Case{0, 15.5f, 0}}) {
        SeatAi();
        StartVersus();
        profile().gold = 0;
        hub->totalScore = c.score;
        GameManager::Instance()->totalSurvivorsRewardPer = c.bonusPer;
        result().SetResult(true);
        EXPECT_EQ(profile().gold, c.gold) << c.score;  // paid at once
        EXPECT_FALSE(result().button->activeSelf());
        EXPECT_EQ(InfoText("ScoreLabel"), "0");
        // Long enough for the count-up to finish, after which the button appears.
        StepFor(4);
        EXPECT_TRUE(result().button->activeSelf());
        EXPECT_EQ(InfoText("ScoreLabel"), VxUtil::FormatComma(c.score));
        EXPECT_EQ(InfoText("RewardLabel"), VxUtil::FormatComma(c.score));
        // The bonus alone, 1425 - 1234 = 191 in the first case.
        EXPECT_EQ(InfoText("BOOSTRewardLabel"), VxUtil::FormatComma(c.gold - c.score));
        // Still the same sum after the count-up: the animation changes the labels and pays nothing
        // more.
        EXPECT_EQ(profile().gold, c.gold);
        EXPECT_EQ(StoredProfileGold(), c.gold);
    }
}

}  // namespace
}  // namespace game::testing
