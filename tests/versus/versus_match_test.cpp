// A versus match in the battle: the AI opponent's cadence and damage, the top view's rows, clock
// and end tests, and what received messages may and may not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/gun_controller.h"
#include "battle/player_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "foundation/util/vx_util.h"
#include "tests/versus/versus_world.h"
#include "versus/multi_result_container.h"

namespace game::testing {
namespace {

class VersusMatchTest : public VersusWorld {
protected:
    ZombieMoveController* boss() { return stageController().bossZombieContainer.get(); }
    void SetAiData(float delay, int arMin, int arMax, int srMin, int srMax) {
        GameDataBase& data = GameDataBase::GetInstance();
        data.multi_AI_ShotDelayTime = delay;
        data.multi_AI_ARMinDamage = arMin;
        data.multi_AI_ARMaxDamage = arMax;
        data.multi_AI_SRMinDamage = srMin;
        data.multi_AI_SRMaxDamage = srMax;
    }
};

// --- The AI opponent -------------------------------------------------------------------------

TEST(MultiAiNamesTest, SixtyNamesOfWhichFiftyEightDiffer) {
    MultiAIManager ai;
    EXPECT_EQ(ai.aiPlayerNames.size(), 60u);
    EXPECT_EQ(std::set<std::string>(ai.aiPlayerNames.begin(), ai.aiPlayerNames.end()).size(), 58u);
    EXPECT_EQ(ai.aiPlayerCountryCodes, (std::array<std::string, 2>{"UN", "US"}));
}

TEST_F(VersusMatchTest, TheAiDrawsItsNameCountryAndIconFromItsTables) {
    MultiAIManager& rival = ai();
    std::set<std::string> countries, names;
    for (int i = 0; i < 400; ++i) {
        countries.insert(rival.GetAIPlaterCountryCode());
        names.insert(rival.GetAIPlaterName());
        ASSERT_NE(rival.GetAIPlaterIcon(), nullptr);  // icon_0 .. icon_9 all exist
    }
    EXPECT_EQ(countries, (std::set<std::string>{"UN", "US"}));
    EXPECT_EQ(names.size(), 58u);
    // A name equal to the local player's is drawn again, so the two match rows stay apart.
    for (int i = 0; i < 200; ++i) EXPECT_NE(rival.GetAIPlaterNameOtherThan("Alex"), "Alex");
    rival.aiPlayerNames = {"Solo"};
    EXPECT_EQ(rival.GetAIPlaterNameOtherThan("Solo"), "Solo");  // nothing else to draw
}

TEST_F(VersusMatchTest, TheAiShootsOnTheFirstStepPastItsDelayAndRestartsFromZero) {
    SetAiData(0.04f, 10, 10, 10, 10);
    SeatAi();
    StartVersus();
    ASSERT_NE(boss(), nullptr);
    ASSERT_TRUE(ai().isAiShotShort);
    ai().aiBossShotTime = 0;
    engine::Time::SetTimeScale(0);  // hold the clock while the steps are counted one by one
    auto fixedStep = [this] {
        engine::Time::SetTimeScale(1);
        Step(1, 0.02f);
        engine::Time::SetTimeScale(0);
    };
    fixedStep();
    fixedStep();
    EXPECT_FLOAT_EQ(ai().aiBossShotTime, 0.04f);  // equal to the delay: no shot yet
    fixedStep();
    EXPECT_FLOAT_EQ(ai().aiBossShotTime, 0.0f);
    engine::Time::SetTimeScale(1);
}

TEST_F(VersusMatchTest, AiShotsDealTheirRangesHalfMissAndTheAiNowAndThenLosesHp) {
    SetAiData(1000, 18, 32, 70, 130);
    SeatAi();
    StartVersus();
    ASSERT_NE(boss(), nullptr);
    boss()->hp = 1e6f;  // small enough for a float to count single points
    std::set<int> damages;
    int hits = 0, shots = 2000;
    for (int i = 0; i < shots; ++i) {
        const float before = boss()->hp;
        const int scoreBefore = row("Mia").score;
        ai().AIBossShot();
        const int dealt = static_cast<int>(before - boss()->hp);
        if (dealt == 0) {
            EXPECT_EQ(row("Mia").score, scoreBefore);  // a miss scores nothing
            continue;
        }
        ++hits;
        damages.insert(dealt);
        EXPECT_TRUE((dealt >= 18 && dealt < 32) || (dealt >= 70 && dealt < 130)) << dealt;
    }
    EXPECT_NEAR(hits, shots / 2, shots / 10);
    EXPECT_TRUE(damages.count(18) && damages.count(31) && !damages.count(32));
    EXPECT_LT(Common::rivalUserInfo[0]->currentHP, 100);  // about 65 losses of 1 to 10 in 2000 rolls

    // With min equal to max every draw is that value.
    SetAiData(1000, 25, 25, 25, 25);
    boss()->hp = 1e6f;  // small enough for a float to count single points
    for (int i = 0; i < 50; ++i) {
        const float before = boss()->hp;
        ai().AIBossShot();
        EXPECT_TRUE(before - boss()->hp == 0 || before - boss()->hp == 25);
    }
}

TEST_F(VersusMatchTest, AnAiWithoutHpStopsShootingAndItsSeatHasEnded) {
    SetAiData(0.02f, 10, 11, 10, 11);
    SeatAi("Mia", 3);
    StartVersus();
    for (int i = 0; i < 2000 && Common::rivalUserInfo[0]->currentHP > 0; ++i) ai().AIBossShot();
    ASSERT_LE(Common::rivalUserInfo[0]->currentHP, 0);
    EXPECT_TRUE(room().isPlayerEndGame[1]);
    EXPECT_EQ(row("Mia").currentHP, 0);
    EXPECT_EQ(row("Mia").playerHP->text(), "0");
    const float hp = boss()->hp;
    StepFor(1);
    EXPECT_FLOAT_EQ(boss()->hp, hp);  // the cadence shoots no more
    EXPECT_FALSE(hub->isMultiGameEnd);  // the player still plays on
}

// --- The top view ----------------------------------------------------------------------------

TEST(MultiTopViewClockTest, MinutesShowFromAMinuteOnAndSecondsAlone) {
    const std::vector<std::pair<float, std::string>> cases = {
        {90, "01:30"}, {89.98f, "01:29"}, {60, "01:00"}, {59.99f, "59"}, {9.5f, "09"}, {0, "00"}, {600, "10:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MultiTopViewContainer::ClockText(seconds), text) << seconds;
}

TEST_F(VersusMatchTest, TheClockStartsAtTheBossTimeTurnsRedUnderTwentyAndEndsTheMatchOnce) {
    SeatAi();
    StartVersus(false);
    EXPECT_EQ(topView().timmerLabel->text(), "01:30");
    EXPECT_FALSE(topView().isStartTimmer);
    StepFor(2.6f);
    ASSERT_TRUE(topView().isStartTimmer);
    topView().currentTime = 20.5f;
    Step(1, 0.02f);
    EXPECT_EQ(topView().timmerLabel->color(), engine::Color::white());
    topView().currentTime = 20.01f;
    StepFor(0.1f);
    EXPECT_EQ(topView().timmerLabel->text(), "19");
    EXPECT_EQ(topView().timmerLabel->color(), engine::Color(1, 0, 0, 1));
    topView().currentTime = 0.03f;
    StepFor(0.1f);
    EXPECT_TRUE(hub->isMultiGameEnd);
    EXPECT_FALSE(topView().isStartTimmer);
    EXPECT_TRUE(room().isPlayerEndGame[0] && room().isPlayerEndGame[1]);
    StepFor(2);
    EXPECT_TRUE(hub->multiResultContainer->gameObject().activeSelf());
    EXPECT_TRUE(hub->multiResultContainer.get()->GetComponent<MultiResultContainer>()->failTitle->activeSelf());
    EXPECT_EQ(topView().timmerLabel->color(), engine::Color(1, 0, 0, 1));  // red until the next Init
}

TEST_F(VersusMatchTest, RowsTakeHpBySignAndADeadRowTakesNothingMore) {
    SeatAi();
    StartVersus();
    MultiPlayerItemContainer& me = row("PLAYER_1");
    struct Case {
        int damege, hp, expected;
    };
    // A positive amount is taken, 0 sets the given HP (a refill), a negative one is the player's
    // own signed change.
    const std::vector<Case> cases = {{30, 999, 70}, {-20, 999, 50}, {0, 100, 100}, {1, 5, 99}};
    for (const Case& c : cases) {
        me.UpdataHP(c.damege, c.hp);
        EXPECT_EQ(me.currentHP, c.expected) << c.damege;
        EXPECT_EQ(me.playerHP->text(), VxUtil::FormatComma(c.expected));
    }
    MultiPlayerItemContainer& mia = row("Mia");
    topView().UpdatePlayerScorePlus("Mia", 1200);
    EXPECT_EQ(mia.playerScore->text(), "1,200");
    topView().UpdatePlayerHP("Mia", 250, 0);
    EXPECT_EQ(mia.currentHP, 0);
    EXPECT_TRUE(mia.playerDieBG->gameObject().activeSelf());
    topView().UpdatePlayerScorePlus("Mia", 500);
    topView().UpdatePlayerHP("Mia", 0, 100);
    EXPECT_EQ(mia.score, 1200);  // frozen
    EXPECT_EQ(mia.currentHP, 0);
    topView().UpdatePlayerScorePlus("nobody", 10);  // a key no row holds is dropped
    EXPECT_EQ(topView().playerList.size(), 2u);
}

TEST_F(VersusMatchTest, ARivalsDeathDoesNotEndTheLocalPlayersMatch) {
    SeatRival(0, "Mia", "p_mia");  // a room's rival: without the AI the rows report ends themselves
    StartVersus();
    topView().UpdatePlayerHP("Mia", 500, 0);
    EXPECT_EQ(row("Mia").currentHP, 0);
    EXPECT_FALSE(room().isPlayerEndGame[0]);
    EXPECT_FALSE(hub->isMultiGameEnd);
    // The local player's own row reaching 0 ends the local seat.
    topView().UpdatePlayerHP("PLAYER_1", -500, -400);
    EXPECT_TRUE(room().isPlayerEndGame[0]);
}

TEST_F(VersusMatchTest, RanksCountStrictlyHigherScoresAndTiesShareOne) {
    SeatAi();
    SeatRival(1, "Leo", "p_leo");
    StartVersus();
    topView().UpdatePlayerScorePlus("Mia", 300);
    topView().UpdatePlayerScorePlus("PLAYER_1", 300);
    topView().UpdatePlayerScorePlus("Leo", 100);
    EXPECT_EQ(row("Mia").rank, 0);
    EXPECT_EQ(row("PLAYER_1").rank, 0);
    EXPECT_EQ(row("Leo").rank, 2);
    EXPECT_EQ(row("Leo").gameObject().name(), "2");
    EXPECT_EQ(topView().playerList["Leo"].rank, 2);
}

TEST_F(VersusMatchTest, WhenEveryRowIsDeadTheMatchIsLostOnce) {
    SeatAi("Mia", 5);
    StartVersus();
    topView().UpdatePlayerHP("Mia", 5, 0);
    EXPECT_FALSE(hub->isMultiGameEnd);
    topView().UpdatePlayerHP("PLAYER_1", -100, 0);
    EXPECT_TRUE(hub->isMultiGameEnd);
    StepFor(2);
    EXPECT_TRUE(hub->multiResultContainer->gameObject().activeSelf());
    EXPECT_EQ(profile().multiPlayCount, 0);
}

// The player's fall ends only the local seat: the AI opponent plays on, and its kill in time wins
// the match for the player, paid on the player's own score.
TEST_F(VersusMatchTest, AfterThePlayerFallsTheAisBossKillInTimeIsThePlayersWin) {
    SetAiData(0.3f, 100, 101, 100, 101);
    SeatAi();
    StartVersus();
    ASSERT_NE(boss(), nullptr);
    profile().gold = 0;
    GameManager::Instance()->totalSurvivorsRewardPer = 0;
    hub->totalScore = 250;
    hub->playerController->UpdatePlayerHp(-1000, ZombieType::Zombie_Normal);
    EXPECT_TRUE(room().isPlayerEndGame[0]);
    EXPECT_EQ(row(room().playerID).currentHP, 0);
    Step(2, 0.02f);
    EXPECT_FALSE(hub->isMultiGameEnd);  // the AI's seat has not ended
    EXPECT_TRUE(topView().isStartTimmer);
    for (int step = 0; step < 2000 && !hub->isMultiGameEnd; ++step) Step(1, 0.02f);
    ASSERT_TRUE(hub->isMultiGameEnd);
    EXPECT_GT(topView().currentTime, 0);
    StepFor(5);
    auto& result = dynamic_cast<MultiResultContainer&>(*hub->multiResultContainer);
    EXPECT_TRUE(result.successTitle->activeSelf());
    EXPECT_EQ(profile().gold, 250);
    EXPECT_EQ(profile().multiPlayCount, 1);
}

TEST_F(VersusMatchTest, ThePlayersShotThatKillsTheBossCountsInTheirRow) {
    SetAiData(1000, 1, 2, 1, 2);  // the AI does not shoot meanwhile
    SeatAi();
    StartVersus();
    ASSERT_NE(boss(), nullptr);
    boss()->hp = 1;
    boss()->transform().SetPosition({0, 0, 20});
    Step();
    const auto colliders = boss()->GetComponentsInChildren<engine::Collider>();
    const auto body = std::find_if(colliders.begin(), colliders.end(),
                                   [](const engine::Collider* c) { return c->tag() == "Zombie"; });
    ASSERT_NE(body, colliders.end());
    GunController& gun = *hub->playerController->gunController;
    ASSERT_NE(gun.playerCamera, nullptr);
    gun.playerCamera->transform().LookAt((*body)->bounds().center);
    gun.HitCheck();
    ASSERT_TRUE(boss() == nullptr || boss()->isDie);
    EXPECT_TRUE(hub->isMultiGameEnd);
    EXPECT_GT(hub->totalScore, 0);
    EXPECT_EQ(row(room().playerID).score, hub->totalScore);
}

// --- Messages in a match -------------------------------------------------------------------

TEST_F(VersusMatchTest, ARivalsMessagesReachTheirOwnRowOnly) {
    SeatRival(0, "Mia", "p_mia");
    room().isConnected = true;
    room().isFindingMatch = true;
    StartVersus();
    Receive("p_mia", R"({"header": "PlayerScore", "displayPlayerId": "PLAYER_1", "playerScore": 70})");
    EXPECT_EQ(row("Mia").score, 70);
    EXPECT_EQ(row("PLAYER_1").score, 0);  // a body naming the local player changes the sender's row
    Receive("p_mia", R"({"header": "PlayerHit", "displayPlayerId": "PLAYER_1", "damege": -30, "playerHP": 70})");
    EXPECT_EQ(row("Mia").currentHP, 70);
    EXPECT_EQ(row("PLAYER_1").currentHP, 100);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(VersusMatchTest, BossHitsThatArriveAfterTheBossDiedChangeNothing) {
    SeatRival(0, "Mia", "p_mia");
    room().isConnected = true;
    room().isFindingMatch = true;
    StartVersus();
    ASSERT_NE(boss(), nullptr);
    const std::string killing = R"({"header": "BossHit", "displayPlayerId": "Mia", "damege": 500, "bossHP": 0})";
    Receive("p_mia", killing);
    ASSERT_TRUE(boss() == nullptr || boss()->isDie);
    const bool ended = hub->isMultiGameEnd;
    const float bossHp = boss() ? boss()->hp : 0;
    const int deaths = stageController().currentLiveZombie;
    Receive("p_mia", killing);
    Receive("p_mia", killing);
    EXPECT_EQ(hub->isMultiGameEnd, ended);
    if (boss()) {
        EXPECT_FLOAT_EQ(boss()->hp, bossHp);
    }
    EXPECT_EQ(stageController().currentLiveZombie, deaths);
    StepFor(1);
    Receive("p_mia", killing);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

}  // namespace
}  // namespace game::testing
