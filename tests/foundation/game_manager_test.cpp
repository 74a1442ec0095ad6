/*
 * Exercises GameManager: its single instance across scene loads, the values it starts with, the
 * totals of the equipped survivor cards, and the restart. GameWorldTest supplies a headless world
 * with the small game data loaded, and Step and StepFor move its time forward. The totals are
 * worked out from two shared places, the profile in Common::mainUserInfo and the tables of
 * GameDataBase, so a test sets both through Equip and LoadCards before asking for them.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "foundation/startup/game_manager.h"
#include "foundation/text/country_code_database.h"
#include "foundation/text/string_database.h"
#include "foundation/startup/lobby_hub.h"
#include "tests/foundation/game_world_test.h"

namespace game {
namespace {

class GameManagerTest : public testing::GameWorldTest {
protected:
    // Makes a new profile each time, so nothing carries over from an earlier call. Unused slots
    // are filled with -1, the mark of an empty one, and a list longer than kSurvivorSlots would be
    // cut.
    void Equip(std::vector<int> slots) {
        Common::mainUserInfo = std::make_shared<UserInfo>();
        slots.resize(UserInfo::kSurvivorSlots, -1);
        Common::mainUserInfo->currentSurvivors = slots;
    }
    // Three cards whose near-zone percents are 10, 20 and 30.
    void LoadCards() {
        nlohmann::json document = testing::MinimalGameData();
        auto& cards = document["SurvivorCardData"];
        cards[0]["shortPer"] = 10, cards[1]["shortPer"] = 20, cards[2]["shortPer"] = 30;
        cards[0]["longPer"] = 1, cards[1]["longPer"] = 0, cards[2]["longPer"] = 0;
        LoadGameData(document);
    }
};

// A lobby as foundation sees it: an object taking handlers and a loading overlay.
class TestLobby : public LobbyHub {
public:
    // Registers itself for exactly its own lifetime, so the code under test finds this lobby while
    // it exists and no dangling one afterwards.
    TestLobby(engine::GameObject& hub, engine::GameObject* overlay) : hub_(hub), overlay_(overlay) { RegisterAsCurrent(); }
    ~TestLobby() { UnregisterAsCurrent(); }
    engine::GameObject& HubObject() override { return hub_; }
    engine::GameObject* LoadingOverlay() override { return overlay_; }

private:
    engine::GameObject& hub_;
    engine::GameObject* overlay_;
};

TEST_F(GameManagerTest, OneInstanceOutlivesSceneLoads) {
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name(), "GameManager");
    // Mini differs from the Single a new manager starts with, so finding it again after the scene
    // load shows that the state was kept and not set up anew.
    manager->gamePlayMode = GamePlayMode::Mini;
    LoadSceneFromText("Other", R"({"name": "Root"})");
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(manager->gamePlayMode, GamePlayMode::Mini);
}

TEST_F(GameManagerTest, ItsCreationSetsTheLanguagesCountriesAndDefaults) {
    GameManager* manager = GameManager::Instance();
    EXPECT_EQ(manager->deviceLanguage, LanguageType::English);
    EXPECT_EQ(manager->defalutLanguage, LanguageType::English);
    EXPECT_EQ(manager->jumpSelectedLobbyMenuType, SelectedLobbyType::Size);
    EXPECT_EQ(manager->gamePlayMode, GamePlayMode::Single);
    EXPECT_EQ(manager->aiWatingTime, 15);
    EXPECT_FALSE(CountryCodeDatabase::countryCodeDatas.empty());
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    // Both sides are in milliseconds, so the check allows five seconds of difference.
    EXPECT_NEAR(manager->systemTime, static_cast<double>(UnixMilliseconds(Common::NowTime())), 5000);
}

TEST_F(GameManagerTest, AManagerPlacedInTheSceneIsUsed) {
    engine::GameObject* ours = engine::GameObject::Create("FromScene");
    // The one made while the test's data was loaded goes first.
    engine::Destroy(&GameManager::Instance()->gameObject());
    // Lets a frame pass after the destruction, so the old manager is gone before the new one is
    // added.
    Step();
    GameManager* placed = ours->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), placed);
}

TEST_F(GameManagerTest, TheStringTableIsBuiltInItsLanguage) {
    Prefs::SetString(PrefsKeys::Language, "Korean");
    // Has to come before the load, which builds the string table in the language the manager holds
    // at that moment.
    GameManager::Instance()->defalutLanguage = Common::GetSystemLanguage();
    LoadGameData(testing::MinimalGameData());
    EXPECT_EQ(StringDatabase::GetString("UI_Gold"), "골드");
}

TEST_F(GameManagerTest, SurvivorTotalsFromTheEquippedCards) {
    LoadCards();
    GameManager* manager = GameManager::Instance();
    Equip({0, 1, 2});
    manager->SetTotalUserCurrentSurvivorsData();
    // The three percents are summed and scaled by 100/60: 10 + 20 + 30 = 60 gives 100. The far
    // zone has only 1 in total and gives about 1.67, and the rewards 1 + 8 + 2 give about 18.33.
    EXPECT_FLOAT_EQ(manager->totalSurvivorsShortPer, 100.0f);
    EXPECT_FLOAT_EQ(manager->totalSurvivorsLongPer, 100.0f / 60.0f);
    EXPECT_FLOAT_EQ(manager->totalSurvivorsRewardPer, (1 + 8 + 2) * 100.0f / 60.0f);
    // The times start at 6 and 9.5 seconds and lose each card's share: 6 - 0.7 = 5.3 near and 9.5
    // - 1.0 = 8.5 far.
    EXPECT_FLOAT_EQ(manager->totalSurvivorsMinusTimeShort, 6 - 0.1f - 0.5f - 0.1f);
    EXPECT_FLOAT_EQ(manager->totalSurvivorsMinusTimeLong, 9.5f - 0.2f - 0.6f - 0.2f);

    Equip({0});
    manager->SetTotalUserCurrentSurvivorsData();
    // The divisor stays 60 with a single card equipped, so it does not follow from what is
    // equipped: 10 * 100 / 60 is about 16.67.
    EXPECT_FLOAT_EQ(manager->totalSurvivorsShortPer, 10 * 100.0f / 60.0f);
}

TEST_F(GameManagerTest, EmptyOrUnknownSlotsAddNothing) {
    LoadCards();
    GameManager* manager = GameManager::Instance();
    // A leftover value that must vanish, which shows that the totals are worked out from zero and
    // not added to the last result.
    manager->totalSurvivorsShortPer = 42;
    // 77 names no card. The direct card lookup throws for such an index, but here the slot has to
    // count as empty.
    Equip({-1, 77, -1});
    manager->SetTotalUserCurrentSurvivorsData();
    EXPECT_EQ(manager->totalSurvivorsShortPer, 0);
    EXPECT_EQ(manager->totalSurvivorsLongPer, 0);
    EXPECT_EQ(manager->totalSurvivorsRewardPer, 0);
    EXPECT_EQ(manager->totalSurvivorsMinusTimeShort, 6);
    EXPECT_EQ(manager->totalSurvivorsMinusTimeLong, 9.5f);
}

TEST_F(GameManagerTest, ARestartShowsTheOverlayThenAfterASecondReloadsFromTheStartUpScene) {
    WriteResource("Scenes/Intro.json", R"({"name": "IntroRoot"})");
    engine::GameObject* overlay = engine::GameObject::Create("LoadingTopPanel");
    // Hidden first, so that finding it active later proves the restart switched it on.
    overlay->SetActive(false);
    TestLobby lobby(*engine::GameObject::Create("MainLobbyController"), overlay);

    GameManager* manager = GameManager::Instance();
    Prefs::SetString(PrefsKeys::Language, "French");
    manager->GameRestart();
    EXPECT_TRUE(overlay->activeSelf());
    // Stops just short of one second: the data is still loaded and the old scene still active. The
    // further 0.2 passes the mark, and only then are the tables emptied, the language read again
    // and Intro loaded.
    StepFor(0.9f);
    EXPECT_FALSE(GameDataBase::GetInstance().stageDatase.empty());
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "Intro");
    StepFor(0.2f);
    EXPECT_TRUE(GameDataBase::GetInstance().stageDatase.empty());
    EXPECT_EQ(manager->defalutLanguage, LanguageType::French);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Intro");
    EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, QuittingEndsTheProcessAtOnce) {
    // The quit really ends the process, so it runs in a child process. The threadsafe style starts
    // the test program afresh for that child instead of only forking the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Common::OnConfirmApplicationQuit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace game
