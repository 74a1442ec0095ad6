// The test lobby: its start takes the AI rival out of play; its stage buttons start their stage at
// once; a button named otherwise starts nothing; the back key asks to quit.
#include <gtest/gtest.h>

#include "foundation/ports/versus_ai_rival.h"
#include "lobby/main_lobby_controller_test.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

// Loads the test lobby scene over the common lobby fixture and checks what its buttons, its start
// and the back key do. SetUp names the battle scene first and loads the lobby after that, then
// steps a few frames so the scene's controller exists before a test uses it. A stage start goes
// through the loading overlay to the battle scene, so the tests step 0.7 s and then read the
// scene's name. The same wait is used for refused buttons, where the name must not change.
class TestLobbyTest : public LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        PlayEveryBattleIn("TestLobbyBattle");
        engine::SceneManager::LoadScene("LobbyTest");
        Step(3);
        ASSERT_NE(MainLobbyController_Test::_instance.get(), nullptr);
    }
    MainLobbyController_Test& test() { return *MainLobbyController_Test::_instance; }
};

TEST_F(TestLobbyTest, AStageButtonStartsItsStageWithoutTouchingTheTNT) {
    // With no TNT left, the start succeeds only if it neither asks for any nor takes any.
    profile().currentTNTCount = 0;
    ASSERT_TRUE(Click("UI Root/Stages/3"));
    EXPECT_TRUE(Shown("LoadingTopPanel"));
    StepFor(0.7f);
    EXPECT_EQ(SceneName(), "TestLobbyBattle");
    ASSERT_NE(Common::nowStageData, nullptr);
    EXPECT_EQ(Common::nowStageData->index, 3);
    EXPECT_EQ(GameManager::Instance()->gamePlayMode, GamePlayMode::Single);
    EXPECT_EQ(profile().currentTNTCount, 0);
}

TEST_F(TestLobbyTest, ItsStartTakesAnAIRivalLeftInPlayOut) {
    // The flag is set after the fixture's own load, so the scene is loaded a second time to run
    // its start with the rival in play.
    Port<VersusAiRival>::Get().isMultiAIStart = true;
    engine::SceneManager::LoadScene("LobbyTest");
    Step(3);
    EXPECT_FALSE(Port<VersusAiRival>::Get().isMultiAIStart);
    Port<VersusAiRival>::Install(nullptr);
}

TEST_F(TestLobbyTest, AButtonWhoseNameIsNoStageKeyIsRefused) {
    // Covers letters, a number with text behind it, no text at all, a negative number and a number
    // without a stage.
    for (const char* name : {"abc", "3x", "", "-2", "9999"}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        engine::GameObject* button = engine::GameObject::Create(name);
        // These buttons are not part of the scene's UI, so the handler is called directly.
        test().OnStageStart(button);
        StepFor(0.7f);
        EXPECT_EQ(SceneName(), "LobbyTest");
        EXPECT_FALSE(Shown("LoadingTopPanel"));
    }
    EXPECT_NE(AllErrors().find("names no stage"), std::string::npos);
}

TEST_F(TestLobbyTest, TheBackKeyAsksToQuitUnlessTheOverlayShows) {
    test().loadingTopPanel->SetActive(true);
    PressBack();
    EXPECT_EQ(DialogCount(), 0);
    test().loadingTopPanel->SetActive(false);
    PressBack();
    ASSERT_EQ(DialogCount(), 1);
    EXPECT_EQ(engine::FindObjectOfType<PopupDialogController>()->confirmEventFuncName, "OnConfirmApplicationQuit");
    // A second press while the dialog is open must close it, not stack another one on top.
    PressBack();  // answers the dialog
    EXPECT_EQ(DialogCount(), 0);
}

}  // namespace
}  // namespace game::testing
