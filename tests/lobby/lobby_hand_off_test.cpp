// The four ways from the lobby into a battle: the record and mode handed over, the TNT top-up,
// the overlay, and the background load that ends in the battle scene.
#include <gtest/gtest.h>

#include "lobby/battle_view_container.h"
#include "lobby/stage_view_container.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

// Starts battles from the lobby and checks what is waiting when the battle scene arrives: the mode
// in GameManager, the record in Common::nowStageData or the boss values in GameDataBase, and the
// TNT count. SetUp sends every battle to one scene, HandOffBattle, so ArrivesInBattle needs to
// look for only one name. The load runs in the background, so a test has to step the world before
// it reads the result. The remaining tests cover a start that is refused and the versus button,
// which stays in the lobby.
class LobbyHandOffTest : public LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        PlayEveryBattleIn("HandOffBattle");
        profile().currentStageIndex = 30;  // every mode open
    }
    // Steps until the battle scene is in, at most `seconds`.
    bool ArrivesInBattle(float seconds = 2) {
        // A step counts as 0.02 seconds, so the default of 2 seconds allows about 100 steps; the
        // check after the loop covers the last one.
        for (int frame = 0; frame < seconds / 0.02f; ++frame) {
            if (SceneName() == "HandOffBattle") return true;
            Step();
        }
        return SceneName() == "HandOffBattle";
    }
};

TEST_F(LobbyHandOffTest, EachModeHandsItsRecordOverAndTopsTheTNTUp) {
    struct Case {
        const char* button;  // on the Battle tab, or "" for the map's stage 4
        GamePlayMode mode;
        int stageIndex;
    };
    const GameDataBase& data = GameDataBase::GetInstance();
    for (const Case& c : {Case{"", GamePlayMode::Single, 4},
                          Case{"MiniGameButton", GamePlayMode::Mini, data.singleMiniData.index},
                          Case{"InfinitiButton", GamePlayMode::Infiniti, data.infinitiGameDatase.at(0).index}}) {
        SCOPED_TRACE(engine::EnumToString(c.mode));
        // Reset on every pass, since the pass before left the count at 1 and the top-up would have
        // nothing to do.
        profile().currentTNTCount = 0;
        OpenLobby();
        // An empty name takes the longer way: open the map, pick the object named "4", then press
        // the start button of its popup.
        if (*c.button) {
            ASSERT_TRUE(Click(std::string("UI Root/CenterAnchor/BattleViewContainer/") + c.button));
        } else {
            ASSERT_TRUE(Click("UI Root/CenterAnchor/BattleViewContainer/StageButton"));
            lobby()->stageViewContainer->OnSelectedStage(engine::GameObject::Find("4"));
            ASSERT_TRUE(Click("UI Root/CenterAnchor/StageViewContainer/StageInfoPopup/StartButton"));
        }
        EXPECT_TRUE(OverlayShown());
        StepFor(0.3f);
        EXPECT_EQ(SceneName(), "Lobby");  // half a second passes first
        ASSERT_TRUE(ArrivesInBattle());
        EXPECT_EQ(GameManager::Instance()->gamePlayMode, c.mode);
        ASSERT_NE(Common::nowStageData, nullptr);
        EXPECT_EQ(Common::nowStageData->index, c.stageIndex);
        EXPECT_EQ(Common::nowStageData->mapSceneName, "HandOffBattle");
        // Mini and Infiniti must hand over a record without a gold reward; a Single stage may have
        // one, so it is left out.
        if (c.mode != GamePlayMode::Single) {
            EXPECT_EQ(Common::nowStageData->rewardGold0, 0);
        }
        // The top-up raises 0 to 1, and the saved profile has to agree with the live one.
        EXPECT_EQ(profile().currentTNTCount, 1);
        const UserInfo stored = StoredProfile();
        EXPECT_EQ(stored.currentTNTCount, 1);
    }
}

TEST_F(LobbyHandOffTest, APlayerWithTNTKeepsIt) {
    profile().currentTNTCount = 3;
    OpenLobby();
    lobby()->OnEnterStage(GameDataBase::GetInstance().stageDatase.at(0));
    ASSERT_TRUE(ArrivesInBattle());
    // Topping up is not adding: a player with 3 stays at 3 and does not go to 4.
    EXPECT_EQ(profile().currentTNTCount, 3);
}

TEST_F(LobbyHandOffTest, AVersusMatchTakesTheBossRowOfItsRivalCount) {
    OpenLobby();
    // One rival marked as loaded is enough to start, and it selects boss row 0, whose values are
    // compared below.
    services->room.isRivalLoadingComplete[0] = true;
    lobby()->OnStartMultiGame();
    ASSERT_TRUE(ArrivesInBattle());
    const GameDataBase& data = GameDataBase::GetInstance();
    const MultiBossData* boss = data.GetMultiBossData(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(data.multiBossHP, boss->hp);
    EXPECT_EQ(data.multiBossClearTime, boss->clearTime);
    EXPECT_EQ(data.multiBossDefenseIdleTime, boss->defenseIdleTime);
    EXPECT_EQ(data.multiBossDefenseDelayTime, boss->defenseDelayTime);
    EXPECT_EQ(GameManager::Instance()->gamePlayMode, GamePlayMode::Multi);
}

TEST_F(LobbyHandOffTest, AVersusStartWithNoRivalSeatedStartsNothing) {
    OpenLobby();
    // A marker value: if the refused start had copied a boss row first, -7 would be gone.
    GameDataBase::GetInstance().multiBossHP = -7;
    // The overlay is raised beforehand so that the last check proves the refusal takes it down;
    // otherwise it would be down anyway.
    lobby()->ShowLoading(true);
    lobby()->OnStartMultiGame();
    // Well past the half second that a hand-off waits, so a load begun by mistake would have time
    // to show.
    StepFor(1.5f);
    EXPECT_EQ(SceneName(), "Lobby");
    EXPECT_EQ(GameDataBase::GetInstance().multiBossHP, -7);
    EXPECT_FALSE(OverlayShown());
    // The refusal is also reported as an error that names the function.
    EXPECT_NE(AllErrors().find("OnStartMultiGame"), std::string::npos);
}

// The versus button only opens the waiting room; the match starts from the room's own countdown.
TEST_F(LobbyHandOffTest, TheVersusButtonOpensTheWaitingRoomOverTheBattleTab) {
    OpenLobby();
    ASSERT_TRUE(Click("UI Root/CenterAnchor/BattleViewContainer/MultiButton"));
    // Longer than the half-second wait before a battle loads, so staying in the lobby means no
    // hand-off was begun.
    StepFor(1);
    EXPECT_TRUE(Shown("CenterAnchor/LobbyMultiViewContainer"));
    EXPECT_EQ(SceneName(), "Lobby");
    EXPECT_TRUE(Shown("CenterAnchor/BattleViewContainer"));
    EXPECT_FALSE(OverlayShown());
}

}  // namespace
}  // namespace game::testing
