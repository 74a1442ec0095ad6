// The versus waiting room in the real Lobby scene: entry and sign-in, the AI opponent seated when
// 2 s are left and never before, the start 1 s after 0, and leaving before and after the AI sits.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/ports/versus_waiting_room.h"
#include "foundation/text/string_database.h"
#include "platform/platform.h"
#include "tests/lobby/lobby_world.h"
#include "tests/versus/versus_world.h"
#include "versus/lobby_multi_view_container.h"
#include "versus/lobby_waiting_room.h"

namespace game::testing {
namespace {

constexpr const char* kPanel = "CenterAnchor/LobbyMultiViewContainer";

class LobbyMultiViewTest : public LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        VersusRoom::packetEventHandlers.clear();
        InstallVersusPorts();
        Port<VersusWaitingRoom>::Install(std::make_unique<LobbyWaitingRoom>());
        profile().currentStageIndex = 25;
        PlayEveryBattleIn("VersusArena");
        OpenLobby();
    }
    void TearDown() override {
        Port<VersusWaitingRoom>::Install(nullptr);
        UninstallVersusPorts();
        LobbyWorld::TearDown();
    }
    void OpenRoom() {
        ASSERT_TRUE(Click("CenterAnchor/BattleViewContainer/MultiButton"));
        Step(1);
    }
    LobbyMultiViewContainer& panel() { return *Find(kPanel)->GetComponent<LobbyMultiViewContainer>(); }
    static NetworkManager& room() { return *NetworkManager::Instance(); }
    static MultiAIManager& ai() { return *MultiAIManager::Instance(); }
    // Frames of a thirtieth of a second until the countdown is at or below `seconds`.
    void CountDownTo(float seconds) {
        while (panel().currentTime > seconds) Step(1, 1.0f / 30);
    }
};

TEST_F(LobbyMultiViewTest, TheVersusButtonSeatsThePlayerAndSearches) {
    OpenRoom();
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/WaitRoom"));
    EXPECT_FALSE(OverlayShown());
    // The scripted game services have a local user; without one the seat reads PLAYER_1.
    const std::string& localName = platform::Current().GameServices().LocalUser().name;
    EXPECT_EQ(room().playerID, localName.empty() ? "PLAYER_1" : localName);
    EXPECT_EQ(Text(std::string(kPanel) + "/WaitRoom/Seat0/Name"), room().playerID);
    EXPECT_EQ(Text(std::string(kPanel) + "/Status"), StringDatabase::GetString("UI_MultiReadyTitle"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/WaitRoom/Seat1/Waiting"));
    EXPECT_EQ(GameManager::Instance()->gamePlayMode, GamePlayMode::Multi);
    EXPECT_TRUE(room().isFindingMatch);
    EXPECT_FALSE(room().isConnected);
    EXPECT_TRUE(panel().isFindRivalSound);
    EXPECT_EQ(Text(std::string(kPanel) + "/WaitRoom/Timer/Count"), "30");
}

TEST_F(LobbyMultiViewTest, TheAiSitsWhenTwoSecondsAreLeftAndTheMatchLoadsASecondAfterZero) {
    // Still shooting from a match left through the exit dialog.
    ai().isAiShotShort = true;
    ai().aiBossShotTime = 0.5f;
    OpenRoom();
    CountDownTo(2.05f);
    EXPECT_FALSE(ai().isMultiAIStart);
    EXPECT_TRUE(room().rivalPlayerID[0].empty());
    Step(1, 1.0f / 30);
    Step(1, 1.0f / 30);
    ASSERT_TRUE(ai().isMultiAIStart);
    EXPECT_FALSE(ai().isAiShotShort);  // it shoots once the match's start countdown ends
    EXPECT_EQ(ai().aiBossShotTime, 0);
    EXPECT_LE(panel().currentTime, 2.0f);
    EXPECT_GT(panel().currentTime, 1.9f);
    EXPECT_FALSE(room().rivalPlayerID[0].empty());
    EXPECT_NE(room().rivalPlayerID[0], room().playerID);
    EXPECT_EQ(Text(std::string(kPanel) + "/WaitRoom/Seat1/Name"), room().rivalPlayerID[0]);
    EXPECT_FALSE(Shown(std::string(kPanel) + "/WaitRoom/Seat1/Waiting"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/WaitRoom/Seat2/Waiting"));
    EXPECT_EQ(Common::rivalUserInfo[0]->currentHP, 100);
    EXPECT_TRUE(Common::isSaveMultiRivalUserInfo[0]);
    EXPECT_EQ(room().LoadedRivalCount(), 1);
    EXPECT_EQ(Text(std::string(kPanel) + "/Status"), StringDatabase::GetString("UI_MultiWaitingStartTitle"));
    EXPECT_FALSE(panel().isFindRivalSound);

    // Leaving is ignored from here on.
    panel().OnLeaveRoom();
    PressBack();
    EXPECT_TRUE(Shown(kPanel));

    CountDownTo(0);
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Starting"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/LeaveButton"));
    StepFor(0.9f);
    EXPECT_EQ(SceneName(), "Lobby");
    StepFor(2);
    EXPECT_EQ(SceneName(), "VersusArena");
    EXPECT_EQ(GameManager::Instance()->gamePlayMode, GamePlayMode::Multi);
    EXPECT_EQ(GameDataBase::GetInstance().multiBossHP, GameDataBase::GetInstance().GetMultiBossData(0)->hp);
    EXPECT_TRUE(ai().isMultiAIStart);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(LobbyMultiViewTest, AShortWaitSeatsTheAiOnTheFirstFrame) {
    ai().multiAIWaitingTime = 1;
    OpenRoom();
    EXPECT_TRUE(ai().isMultiAIStart);
    ai().multiAIWaitingTime = 30;
}

TEST_F(LobbyMultiViewTest, LeavingBeforeTheAiSitsClosesTheRoomAndFreesThePlayMode) {
    OpenRoom();
    StepFor(5);
    ASSERT_TRUE(Click(std::string(kPanel) + "/LeaveButton"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(GameManager::Instance()->gamePlayMode, GamePlayMode::Size);
    EXPECT_FALSE(room().isFindingMatch);
    EXPECT_FALSE(panel().isFindRivalSound);
    // Opening it again seats everyone afresh.
    Common::isSaveMultiRivalUserInfo[1] = true;
    OpenRoom();
    EXPECT_FALSE(Common::isSaveMultiRivalUserInfo[1]);
    EXPECT_GT(panel().currentTime, 29.9f);  // counting down afresh
}

TEST_F(LobbyMultiViewTest, WithoutNetworkOrSignInTheRoomSaysSoAndItsOkLeaves) {
    platform::Current().Network().SetReachable(false);
    OpenRoom();
    EXPECT_EQ(DialogCount(), 1);
    EXPECT_FALSE(OverlayShown());
    platform::Current().Network().SetReachable(true);
    ASSERT_TRUE(Click("PopupDialogController(Clone)/Window/Buttons/ConfirmButton"));
    EXPECT_FALSE(Shown(kPanel));

    // Not signed in: the sign-in check runs and its answer opens the room.
    services->signedIn = false;
    OpenRoom();
    EXPECT_EQ(services->calls.back(), "LoginCheck(EndLoginCheck)");
    EXPECT_TRUE(Shown(std::string(kPanel) + "/WaitRoom"));
    EXPECT_TRUE(room().isFindingMatch);
}

// Every dialog of the room names its reason, and its OK leaves the room until the AI opponent
// holds the rival seat; from then on the match starts whatever the player answers.
TEST_F(LobbyMultiViewTest, EachDialogSaysWhyAndItsOkLeavesUntilTheAiSits) {
    struct Case {
        const char* name;
        std::function<void()> trigger;
        const char* title;
        const char* text;
        bool okLeaves;
    };
    const std::vector<Case> cases = {
        {"no network",
         [&] {
             platform::Current().Network().SetReachable(false);
             OpenRoom();
             platform::Current().Network().SetReachable(true);
         },
         "UI_DialogTitleMessage", "SYSTEM_MSG_UnableConnectNetwork", true},
        {"sign-in refused",
         [&] {
             OpenRoom();
             services->signedIn = false;
             panel().EndLoginCheck();
             services->signedIn = true;
         },
         "UI_DialogTitleMessage", "SYSTEM_MSG_GooglePlayUnableConnect", true},
        {"paused while searching",
         [&] {
             OpenRoom();
             StepFor(3);
             world().RaiseApplicationPause(true);
         },
         "SYSTEM_MSG_Error", "SYSTEM_MSG_DisconnectedServer", true},
        // Last: the match it starts leaves the lobby.
        {"paused with the AI seated",
         [&] {
             OpenRoom();
             CountDownTo(1.5f);
             world().RaiseApplicationPause(true);
         },
         "SYSTEM_MSG_Error", "SYSTEM_MSG_DisconnectedServer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.trigger();
        Step(1);
        const std::vector<PopupDialogController*> dialogs = engine::FindObjectsOfType<PopupDialogController>();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->titleLabel->text(), StringDatabase::GetString(c.title));
        EXPECT_EQ(dialogs[0]->contextLabel->text(), StringDatabase::GetString(c.text));
        dialogs[0]->OnConfirm();
        Step(1);
        EXPECT_EQ(Shown(kPanel), !c.okLeaves);
        EXPECT_EQ(GameManager::Instance()->gamePlayMode, c.okLeaves ? GamePlayMode::Size : GamePlayMode::Multi);
        if (c.okLeaves) continue;
        CountDownTo(0);
        StepFor(2);
        EXPECT_EQ(SceneName(), "VersusArena");
    }
}

}  // namespace
}  // namespace game::testing
