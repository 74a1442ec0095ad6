// The back key (Escape) in the lobby: it answers a dialog first, then closes the topmost open
// window in the lobby's fixed order, and with nothing open asks to quit.
#include <gtest/gtest.h>

#include "lobby/battle_view_container.h"
#include "lobby/charge_shop_container.h"
#include "lobby/daily_reward_controller.h"
#include "lobby/item_shop_container.h"
#include "lobby/package_shop_container.h"
#include "lobby/setting_container.h"
#include "lobby/stage_view_container.h"
#include "lobby/survivors_view_container.h"
#include "foundation/text/string_database.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

// Presses the back key against different sets of open windows and checks which one closes, if any.
// SetUp raises the profile to stage 30 before the lobby opens; each test then arranges windows
// through hub(), by the lobby's own handlers or by switching an object on with Show, and calls
// PressBack. The tests cover the full closing order, the quit dialog that comes when nothing is
// open, and the states that hold the key so that a press closes nothing.
class LobbyBackKeyTest : public LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        profile().currentStageIndex = 30;
        OpenLobby();
    }
    MainLobbyController& hub() { return *lobby(); }
    static void Show(engine::GameObject* object) { object->SetActive(true); }
};

TEST_F(LobbyBackKeyTest, EachWindowClosesInTurnTopmostFirst) {
    // Open the chain's windows from the bottom up; each press closes exactly the topmost.
    SurvivorsViewContainer& survivors = *hub().survivorsViewContainer;
    hub().dailyRewardController->Open();
    Show(hub().itemShopContainer->gachaDisplayPanel.get());
    Show(survivors.composeDisplayPanel.get());
    // The compose panel gives way to the back key only once its "Button" is showing; without this
    // line the panel would hold the key, as the reveal test below checks.
    Show(&survivors.composeDisplayPanel->transform().Find("Button")->gameObject());
    Show(survivors.abilityInfoObject.get());
    hub().battleViewContainer->OnClickStage();
    hub().stageViewContainer->OnQuickStartStage();
    hub().OpenChargeShop(ShopData::ChargeType::_Gold);
    hub().OnClickSetting();
    hub().settingContainer->OnLanguageTypeSelect();
    hub().packageShopContainer->PackageShopInitialize(true, false);
    Step();

    // The same ten windows, topmost first. A popup stands before the container it belongs to, as
    // stageInfoPopup does before the stage view, so a press that closed both at once would fail
    // the inner loop.
    const std::vector<engine::GameObject*> order = {
        &hub().packageShopContainer->gameObject(), hub().settingContainer->languageTypeSelect.get(),
        &hub().settingContainer->gameObject(),    &hub().chargeShopContainer->gameObject(),
        hub().stageViewContainer->stageInfoPopup.get(), &hub().stageViewContainer->gameObject(),
        survivors.abilityInfoObject.get(),         survivors.composeDisplayPanel.get(),
        hub().itemShopContainer->gachaDisplayPanel.get(), &hub().dailyRewardController->gameObject()};
    for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE("press " + std::to_string(k) + ": " + order[k]->name());
        // Checked before the press: a window that never opened, or that an earlier press had
        // already closed, would otherwise pass the check after it.
        ASSERT_TRUE(order[k]->activeSelf());
        PressBack();
        EXPECT_FALSE(order[k]->activeSelf());
        // Press 0 checks the nine windows below it, press 9 has none left to check.
        for (size_t later = k + 1; later < order.size(); ++later) EXPECT_TRUE(order[later]->activeSelf()) << order[later]->name();
    }
    // Closing the map brought the Battle tab back.
    EXPECT_TRUE(Shown("CenterAnchor/BattleViewContainer"));
    // None of the ten presses raised a dialog; the eleventh is the first to find nothing open, and
    // it asks to quit.
    EXPECT_EQ(DialogCount(), 0);
    PressBack();
    EXPECT_EQ(DialogCount(), 1);
}

TEST_F(LobbyBackKeyTest, WithNothingOpenItAsksToQuitAndADialogIsAnsweredFirst) {
    PressBack();
    ASSERT_EQ(DialogCount(), 1);
    auto* dialog = engine::FindObjectOfType<PopupDialogController>();
    EXPECT_EQ(dialog->titleLabel->text(), StringDatabase::GetString("UI_ApplicationQuitTitle"));
    EXPECT_EQ(dialog->confirmEventFuncName, "OnConfirmApplicationQuit");
    // The dialog reports its confirm by function name to a listener object, so both have to be
    // right for the quit to reach the lobby.
    EXPECT_EQ(dialog->eventListnerObject.get(), &hub().gameObject());
    // The next press answers the dialog (cancel: it has a cancel button) and opens no other.
    PressBack();
    // Had the press cancelled the dialog and then gone on down the chain, a fresh quit dialog
    // would make this 1.
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(LobbyBackKeyTest, TheOverlayHoldsTheKey) {
    hub().OnClickSetting();
    hub().ShowLoading(true);
    PressBack();
    EXPECT_TRUE(hub().settingContainer->gameObject().activeSelf());
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(LobbyBackKeyTest, AComposeStillRevealingHoldsTheKeyAndNothingBelowCloses) {
    SurvivorsViewContainer& survivors = *hub().survivorsViewContainer;
    // An open window below the compose panel shows that a held key is used up there and is not
    // passed on to the next window.
    hub().dailyRewardController->Open();
    Show(survivors.composeDisplayPanel.get());  // its "Button" stays hidden while it reveals
    PressBack();
    EXPECT_TRUE(survivors.composeDisplayPanel->activeSelf());
    EXPECT_TRUE(hub().dailyRewardController->gameObject().activeSelf());
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(LobbyBackKeyTest, TheSurvivorTutorialsPagesHoldTheKeyUntilItIsDone) {
    SurvivorsViewContainer& survivors = *hub().survivorsViewContainer;
    Show(survivors.tutorialObject.get());
    Show(survivors.tutoPopup2.get());
    profile().isClearSurvivorTuto = false;
    PressBack();
    EXPECT_TRUE(survivors.tutorialObject->activeSelf());
    // Only the profile flag changes between the two presses, so the different outcome comes from
    // it alone, and it is read at the press.
    profile().isClearSurvivorTuto = true;
    PressBack();
    EXPECT_FALSE(survivors.tutorialObject->activeSelf());
}

}  // namespace
}  // namespace game::testing
