// The lobby's top level: the tab it opens on, the tab switch, the lock covers, the balances and the
// header's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/battle_view_container.h"
#include "lobby/charge_shop_container.h"
#include "lobby/item_shop_container.h"
#include "lobby/survivors_view_container.h"
#include "lobby/weapon_view_container.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

constexpr const char* kTabs[] = {"Battle", "Weapon", "Survivor", "Store"};
constexpr const char* kPanels[] = {"CenterAnchor/BattleViewContainer", "CenterAnchor/WeaponViewContainer",
                                   "CenterAnchor/SurvivorsViewContainer", "CenterAnchor/ItemShopContainer"};

class LobbyTabsTest : public LobbyWorld {
protected:
    // Exactly the tab's panel shows and only its button is marked.
    void ExpectOpen(int tab) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Shown(kPanels[k]), k == tab) << kPanels[k];
            EXPECT_EQ(Shown(std::string("BottomAnchor/") + kTabs[k] + "/SelectLine"), k == tab) << kTabs[k];
        }
        EXPECT_EQ(static_cast<int>(lobby()->selectedLobbyType), tab);
    }
    void UnlockEverything() { profile().currentStageIndex = 10; }
};

TEST_F(LobbyTabsTest, OpensOnTheBattleTabWithTheBalances) {
    profile().gold = 1234567;
    profile().cash = 0;
    OpenLobby();
    ExpectOpen(0);
    EXPECT_EQ(Text("TopRightAnchor/Gold/Label"), "1,234,567");
    EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), "0");
    EXPECT_EQ(GameManager::Instance()->gamePlayMode, GamePlayMode::Size);
    EXPECT_TRUE(Shown("BottomAnchor/NoAdBannerBG"));
    EXPECT_FALSE(Shown("CrossBannerTopRightAnchor/CrossPromotionBannerPanel"));
    EXPECT_FALSE(Shown("LoadingTopPanel"));
}

TEST_F(LobbyTabsTest, EveryTabOpensAndClosesTheOthers) {
    UnlockEverything();
    OpenLobby();
    for (int tab : {1, 2, 3, 0, 2}) {
        ASSERT_TRUE(Click(std::string("UI Root/BottomAnchor/") + kTabs[tab])) << kTabs[tab];
        ExpectOpen(tab);
        StepFor(0.6f);  // the Survivor tab builds its card list behind the loading overlay
    }
}

TEST_F(LobbyTabsTest, TheOpenTabIsNotOpenedAgainUnlessAResetAsks) {
    UnlockEverything();
    OpenLobby();
    engine::GameObject* battleButton = lobby()->mainLobbyButtons[0].get();
    // Hiding the panel by hand shows whether the switch ran again.
    lobby()->battleViewContainer->OnClosePopup();
    lobby()->SelectedMainLobbyButton(battleButton);
    EXPECT_FALSE(Shown(kPanels[0]));
    lobby()->stageListReset = true;
    lobby()->SelectedMainLobbyButton(battleButton);
    EXPECT_TRUE(Shown(kPanels[0]));
    EXPECT_FALSE(lobby()->stageListReset);
}

TEST_F(LobbyTabsTest, ATabABattleAskedForOpensInsteadOfTheFirst) {
    UnlockEverything();
    GameManager::Instance()->jumpSelectedLobbyMenuType = SelectedLobbyType::Weapon;
    OpenLobby();
    ExpectOpen(1);
    EXPECT_EQ(GameManager::Instance()->jumpSelectedLobbyMenuType, SelectedLobbyType::Size);
}

TEST_F(LobbyTabsTest, LeavingTheBattleTabClosesTheMapAndItsPopup) {
    UnlockEverything();
    OpenLobby();
    ASSERT_TRUE(Click("UI Root/CenterAnchor/BattleViewContainer/StageButton"));
    ASSERT_TRUE(Shown("CenterAnchor/StageViewContainer"));
    ASSERT_TRUE(Click("UI Root/CenterAnchor/StageViewContainer/QuickStartButton"));
    ASSERT_TRUE(Shown("CenterAnchor/StageViewContainer/StageInfoPopup"));
    // The popup is modal, so the switch comes from the code (a settings reset, a battle's request).
    lobby()->SelectedMainLobbyButton(lobby()->mainLobbyButtons[3].get());
    EXPECT_FALSE(Shown("CenterAnchor/StageViewContainer"));
    EXPECT_FALSE(Find("CenterAnchor/StageViewContainer/StageInfoPopup")->activeSelf());
    ExpectOpen(3);
}

// The covers by the profile's stage against the data's unlock stages (Weapon 2, Survivor 4, Store 6).
TEST_F(LobbyTabsTest, ATabIsCoveredUntilItsStageIsReached) {
    const GameDataBase& data = GameDataBase::GetInstance();
    ASSERT_EQ(data.weaponMenuUnLockStageIndex, 2);
    ASSERT_EQ(data.survivorMenuUnLockStageIndex, 4);
    ASSERT_EQ(data.shopMenuUnLockStageIndex, 6);
    struct Case {
        int stage;
        bool weapon, survivor, store;
    };
    for (const Case& c : {Case{0, true, true, true}, Case{1, true, true, true}, Case{2, false, true, true},
                          Case{5, false, false, true}, Case{6, false, false, false}, Case{50, false, false, false}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        profile().currentStageIndex = c.stage;
        OpenLobby();
        EXPECT_EQ(Shown("BottomAnchor/LockMenuWeapon"), c.weapon);
        EXPECT_EQ(Shown("BottomAnchor/LockMenuSurvivor"), c.survivor);
        EXPECT_EQ(Shown("BottomAnchor/LockMenuStore"), c.store);
        if (c.weapon) {
            EXPECT_EQ(Text("BottomAnchor/LockMenuWeapon/UnLockStageLabel"), "Stage 2");
        }
        if (c.store) {
            EXPECT_EQ(Text("BottomAnchor/LockMenuStore/UnLockStageLabel"), "Stage 6");
        }
        // A covered tab takes no touch; an open one switches.
        Click("UI Root/BottomAnchor/Weapon");
        EXPECT_EQ(Shown(kPanels[1]), !c.weapon);
    }
}

TEST_F(LobbyTabsTest, TheBattleTabCoversItsModesUntilTheirStage) {
    const GameDataBase& data = GameDataBase::GetInstance();
    profile().currentStageIndex = data.infinitiModeUnLockStageIndex;
    OpenLobby();
    EXPECT_FALSE(Shown("CenterAnchor/BattleViewContainer/MiniGameButton/Lock"));
    EXPECT_FALSE(Shown("CenterAnchor/BattleViewContainer/InfinitiButton/Lock"));
    EXPECT_TRUE(Shown("CenterAnchor/BattleViewContainer/MultiButton/Lock"));
    EXPECT_EQ(Text("CenterAnchor/BattleViewContainer/MultiButton/Lock/UnLockStageLabel"),
              "Stage " + std::to_string(data.multiUnLockStageIndex));
    // The cover leaves the mode's title in sight, but a touch anywhere on a covered button opens nothing.
    for (const char* part : {"Title", "Desc", "Lock"}) {
        SCOPED_TRACE(part);
        Click(std::string("UI Root/CenterAnchor/BattleViewContainer/MultiButton/") + part);
        Step();
        EXPECT_FALSE(Shown("CenterAnchor/LobbyMultiViewContainer"));
        EXPECT_TRUE(Shown("CenterAnchor/BattleViewContainer"));
    }
}

TEST_F(LobbyTabsTest, TheChargeButtonsOpenTheShopOnTheirTabAndTheCloseRefreshesTheBalances) {
    OpenLobby();
    for (const char* name : {"_Gold", "_Dia"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Click(std::string("UI Root/TopRightAnchor/") + (name[1] == 'G' ? "Gold/" : "Cash/") + name));
        ASSERT_TRUE(Shown("CenterAnchor/ChargeShopContainer"));
        EXPECT_EQ(lobby()->chargeShopContainer->chargeType,
                  name[1] == 'G' ? ShopData::ChargeType::_Gold : ShopData::ChargeType::_Dia);
        profile().gold = 777;
        ASSERT_TRUE(Click("UI Root/CenterAnchor/ChargeShopContainer/CloseButton"));
        EXPECT_FALSE(Shown("CenterAnchor/ChargeShopContainer"));
        EXPECT_EQ(Text("TopRightAnchor/Gold/Label"), "777");
    }
}

// A phone held upright fits the design's width only when it is taller than 16:9; 16:9 itself and
// every desktop window fit the height.
TEST_F(LobbyTabsTest, TheUiFitsTheWidthOnlyOnScreensTallerThanSixteenByNine) {
    struct Case {
        int width, height;
        bool fitWidth;
    };
    for (const Case& c : {Case{1080, 1920, false}, Case{1080, 1921, true}, Case{1280, 720, false}, Case{2560, 1080, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        world().SetScreenSize(c.width, c.height);
        OpenLobby();
        EXPECT_EQ(lobby()->uiRoot->fitWidth, c.fitWidth);
        EXPECT_EQ(lobby()->uiRoot->fitHeight, !c.fitWidth);
    }
    world().SetScreenSize(1280, 720);
}

// The header's texts stay clear of the icons beside them and on their backing: the free-coin
// text, which in Turkish or Vietnamese fills its box, and the coin timer in its place off the
// video icon; a six-figure balance, shrunk to its box, off the coin and the plus button.
TEST_F(LobbyTabsTest, TheHeaderKeepsEachTextClearOfItsIcons) {
    OpenLobby();
    const struct {
        const char* group;
        const char* label;
        const char* face;
        std::vector<std::string> icons;
    } texts[] = {{"TopRightAnchor/FreeCoinButton", "FreeCoinDescLabel", "", {"Icon"}},
                 {"TopRightAnchor/MiniGameButton", "RemainTimeLabel", "", {"Icon"}},
                 {"TopRightAnchor/Gold", "Label", "BG", {"Icon", "_Gold"}},
                 {"TopRightAnchor/Cash", "Label", "BG", {"Icon", "_Dia"}}};
    for (const auto& t : texts) {
        const std::string group = std::string(t.group) + "/";
        ASSERT_NE(Find(group + t.label), nullptr) << group;
        const std::string face = *t.face ? group + t.face : std::string(t.group);  // "": the group's own widget
        ASSERT_NE(Find(face), nullptr) << face;
        const engine::Rect text = WidgetRect(group + t.label), backing = WidgetRect(face);
        for (const std::string& icon : t.icons) {
            ASSERT_NE(Find(group + icon), nullptr) << group + icon;
            EXPECT_FALSE(text.Overlaps(WidgetRect(group + icon))) << group + t.label << " covers " << icon;
        }
        EXPECT_TRUE(backing.xMin() <= text.xMin() && text.xMax() <= backing.xMax()) << group + t.label;
    }
}

}  // namespace
}  // namespace game::testing
