// The Store tab: its prices, TNT packs and HP upgrades, and the card draw with its reveal, paid in
// dia or by a rewarded video.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ui_sprite.h"
#include "lobby/charge_shop_container.h"
#include "lobby/daily_reward_controller.h"
#include "lobby/item_shop_container.h"
#include "tests/lobby/shop_world.h"

namespace game::testing {
namespace {

// The same split as in the other lobby tests: kStore and kReveal are for lookups, kStorePath with
// its root is for clicks.
constexpr const char* kStore = "CenterAnchor/ItemShopContainer";
constexpr const char* kStorePath = "UI Root/CenterAnchor/ItemShopContainer";
constexpr const char* kReveal = "CenterAnchor/ItemShopContainer/GachaDisplayPanel";

class ItemShopTest : public ShopWorld {
protected:
    ItemShopContainer& store() { return *lobby()->itemShopContainer; }

    void OpenStore() {
        OpenShopLobby();
        // The daily reward strip can open by itself with the lobby, so it is closed before the
        // Store tab is pressed.
        lobby()->dailyRewardController->OnClose();
        ASSERT_TRUE(Click("UI Root/BottomAnchor/Store"));
    }
    static std::string Path(const std::string& child) { return std::string(kStore) + "/" + child; }
    static std::string SpriteOf(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* sprite = object ? object->GetComponent<engine::UISprite>() : nullptr;
        return sprite ? sprite->spriteName() : "<no sprite>";
    }
    // Counts over the whole test, not per draw, so a test with several videos compares against the
    // running total.
    int VideosShown() const { return static_cast<int>(std::count(services->calls.begin(), services->calls.end(), "ShowRewardedVideo")); }
    bool ClickStore(const std::string& child) { return Click(std::string(kStorePath) + "/" + child); }
    // The list is indexed by card and an entry above 0 means owned, so this counts different
    // cards, not copies.
    int OwnedCards() const {
        const std::vector<int>& owned = Common::mainUserInfo->survivors;
        return static_cast<int>(std::count_if(owned.begin(), owned.end(), [](int n) { return n > 0; }));
    }
    void OwnEvery(SurvivorCardRareType rarity) {
        // The entry is found by card.index, not by the table's key, as the profile's list is
        // ordered by that index.
        for (const auto& [key, card] : GameDataBase::GetInstance().survivorCardDatase)
            if (card.rareType == rarity) profile().survivors[card.index] = 1;
    }
    // Every roll lands on `rarity`.
    static void RollAlways(SurvivorCardRareType rarity) {
        // This changes the shared table, so a test that calls it in a loop has to load the data
        // again before the next round.
        for (auto& [key, row] : GameDataBase::GetInstance().survivorGachaDatase) row.per = row.rareType == rarity ? 100 : -1;
    }
    // A paid draw, confirmed, up to its end.
    void DrawForDia() {
        ASSERT_TRUE(ClickStore("Gacha/0"));
        ConfirmDialog();
        // Three seconds outlast the whole reveal: the paid-draw test below sees its closing button
        // after 0.7 + 1.5 + 0.6 = 2.8 seconds.
        StepFor(3);
    }
};

TEST_F(ItemShopTest, TheTabShowsEachRowsPriceAndAmount) {
    // Row 5 is marked as bought before the tab opens, so the entries are drawn with it already
    // sold.
    profile().buyCurrentHPIndex[5] = 1;
    OpenStore();
    ASSERT_TRUE(Shown(kStore));
    EXPECT_EQ(Text(Path("Gacha/0/Price")), "30");
    EXPECT_EQ(SpriteOf(Path("Gacha/0/PriceIcon")), "Mark_Dia");
    EXPECT_EQ(Text(Path("TNT/1/Count")), "1");
    EXPECT_EQ(Text(Path("TNT/1/Price")), "1,200");
    EXPECT_EQ(SpriteOf(Path("TNT/1/PriceIcon")), "Mark_Gold");
    EXPECT_EQ(Text(Path("TNT/3/Count")), "10");
    EXPECT_EQ(Text(Path("TNT/3/Price")), "40");
    EXPECT_EQ(SpriteOf(Path("TNT/3/PriceIcon")), "Mark_Dia");
    // The HP entries by row: row 5 is bought.
    EXPECT_EQ(Text(Path("HP/Grid/HP_0/4/Count")), "10");
    EXPECT_EQ(Text(Path("HP/Grid/HP_0/4/Price")), "2,000");
    // HP entry n holds table row n + 4, so row 5 sits in HP_1. A bought row hides its button and
    // shows the Disable object, which still names the 10 HP it gave.
    EXPECT_FALSE(Shown(Path("HP/Grid/HP_1/5")));
    EXPECT_TRUE(Shown(Path("HP/Grid/HP_1/Disable")));
    EXPECT_EQ(Text(Path("HP/Grid/HP_1/Disable/Count")), "10");
    EXPECT_TRUE(Shown(Path("HP/Grid/HP_4/8")));
    EXPECT_EQ(Text(Path("HP/Grid/HP_4/8/Price")), "250");
}

TEST_F(ItemShopTest, ATNTPackIsConfirmedPaidAndAdded) {
    profile().gold = 1500;
    profile().currentTNTCount = 2;
    OpenStore();
    ASSERT_TRUE(ClickStore("TNT/1"));
    EXPECT_EQ(LastDialogText(), "Would you like to buy [00ff00]TNT ×1[-]?");
    ConfirmDialog();
    // 1,500 - 1,200 = 300 gold, and 2 + 1 = 3 TNT.
    EXPECT_EQ(profile().gold, 300);
    EXPECT_EQ(profile().currentTNTCount, 3);
    EXPECT_EQ(Stored()->currentTNTCount, 3);
    EXPECT_EQ(LastDialogText(), "[00ff00]TNT ×1[-]\n" + Str("UI_BuyItemCompleteDesc"));
    EXPECT_EQ(Text("TopRightAnchor/Gold/Label"), "300");
    // The chosen row is cleared once the purchase is done, so it cannot be charged again by a
    // later confirmation.
    EXPECT_FALSE(store().buyEtcShopData.has_value());
}

TEST_F(ItemShopTest, AShortBalanceOffersTheCurrencyShopOnTheMissingCurrency) {
    struct Case {
        const char* button;
        const char* text;
        ShopData::ChargeType tab;
    };
    // Each balance is one short of its price, 1,199 against 1,200 gold and 39 against 40 dia,
    // which tests the comparison at its edge.
    profile().gold = 1199, profile().cash = 39;
    OpenStore();
    for (const Case& c : {Case{"TNT/1", "UI_NotEnoughGoldDesc", ShopData::ChargeType::_Gold},
                          Case{"TNT/3", "UI_NotEnoughCashDesc", ShopData::ChargeType::_Dia}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(ClickStore(c.button));
        EXPECT_EQ(LastDialogText(), Str(c.text));
        // Confirming the shortage opens the currency shop on the tab of the currency that is
        // missing; no TNT is sold, so the count stays at its starting 3.
        ConfirmDialog();
        EXPECT_TRUE(Shown("CenterAnchor/ChargeShopContainer"));
        EXPECT_EQ(lobby()->chargeShopContainer->chargeType, c.tab);
        lobby()->chargeShopContainer->OnClose();
    }
    EXPECT_EQ(profile().currentTNTCount, 3);
}

TEST_F(ItemShopTest, AnHPUpgradeIsBoughtOnceAndStaysBought) {
    profile().gold = 10000;
    // Row 5 adds 10 HP for 5,000 gold, so 100 becomes 110 and 10,000 becomes 5,000. Enough gold is
    // left for a second purchase, so the bought mark alone has to stop it.
    profile().currentHP = 100;
    OpenStore();
    ASSERT_TRUE(ClickStore("HP/Grid/HP_1/5"));
    EXPECT_EQ(LastDialogText(), "Raise your max HP by [00ff00]10[-]?");
    ConfirmDialog();
    EXPECT_EQ(profile().currentHP, 110);
    EXPECT_EQ(profile().gold, 5000);
    EXPECT_EQ(profile().buyCurrentHPIndex[5], 1);
    EXPECT_EQ(LastDialogText(), "[00ff00]" + Str("UI_UpgradeHPTitle") + " +10[-]\n" + Str("UI_BuyItemCompleteDesc"));
    EXPECT_TRUE(Shown(Path("HP/Grid/HP_1/Disable")));
    EXPECT_FALSE(Shown(Path("HP/Grid/HP_1/5")));
    // Another press of the row sells nothing, and the tab opened again still shows it bought.
    CloseDialogs();
    engine::GameObject* bought = Find(Path("HP/Grid/HP_1/5"));
    // Calls the handler directly, as the row's button is now hidden and cannot be clicked. The
    // handler must look at the mark in the profile itself and raise no dialog.
    store().OnClickUpgradeHP(bought);
    EXPECT_EQ(DialogCount(), 0);
    // Leaving the tab and coming back draws the rows again from the profile, which shows that the
    // bought state does not live in the objects alone.
    ASSERT_TRUE(Click("UI Root/BottomAnchor/Battle"));
    ASSERT_TRUE(Click("UI Root/BottomAnchor/Store"));
    EXPECT_TRUE(Shown(Path("HP/Grid/HP_1/Disable")));
    EXPECT_EQ(Stored()->currentHP, 110);
}

TEST_F(ItemShopTest, AnHPRowPastTheProfilesMarksIsNeitherShownNorSold) {
    // Rows 9 and 10 extend the table; row 10 has no mark in the profile's ten.
    std::map<int, EtcShopData>& rows = GameDataBase::GetInstance().etcShopDatase;
    for (int index : {9, 10}) rows[index] = EtcShopData{index, EtcShopItemType::UpgradeHP, 100, 0, 5};
    profile().gold = 10000;
    OpenStore();  // the arrays hold five entries: rows 9 and 10 have none
    EXPECT_TRUE(Shown(Path("HP/Grid/HP_4/8")));
    // The handler takes the table row from the pressed object's name, so a bare object named "10"
    // is enough to ask for row 10.
    engine::GameObject* button = engine::GameObject::Create("10");
    store().OnClickUpgradeHP(button);
    EXPECT_EQ(DialogCount(), 0);
    // Sets the chosen row by hand and skips the question, so UpgradeHP has to check the row
    // against the profile's marks on its own; otherwise it would read and write past the ten
    // entries.
    store().buyEtcShopData = rows.at(10);
    store().UpgradeHP();
    EXPECT_EQ(profile().gold, 10000);
    EXPECT_EQ(profile().currentHP, 100);
    // A name that is no row is refused the same way.
    button->SetName("TNT");
    store().OnClickBuyTNT(button);
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(ItemShopTest, TheDrawRollsItsRarityByTheTableAndStepsDownOnce) {
    OpenStore();
    struct Case {
        int roll;
        SurvivorCardRareType rarity;
    };
    // The rolls sit on both sides of each border: 70 and 71 between NORMAL and GOLD, 95 and 96
    // between GOLD and ULTRA, with 0 and 99 as the ends.
    for (const Case& c : {Case{0, SurvivorCardRareType::NORMAL}, Case{70, SurvivorCardRareType::NORMAL},
                          Case{71, SurvivorCardRareType::GOLD}, Case{95, SurvivorCardRareType::GOLD},
                          Case{96, SurvivorCardRareType::ULTRA}, Case{99, SurvivorCardRareType::ULTRA}})
        EXPECT_EQ(ItemShopContainer::DrawnRarity(c.roll), c.rarity) << c.roll;
    OwnEvery(SurvivorCardRareType::GOLD);
    // A roll of 80 lands on GOLD, but with no GOLD card left to draw it moves on to ULTRA.
    EXPECT_EQ(ItemShopContainer::DrawnRarity(80), SurvivorCardRareType::ULTRA);
    OwnEvery(SurvivorCardRareType::NORMAL);
    // NORMAL steps to GOLD once, even with every GOLD card owned.
    EXPECT_EQ(ItemShopContainer::DrawnRarity(10), SurvivorCardRareType::GOLD);
    // The rarity returned can therefore have no card left to give, so a draw has to check this
    // list before it takes any payment.
    EXPECT_TRUE(ItemShopContainer::UnownedCards(SurvivorCardRareType::GOLD).empty());
}

TEST_F(ItemShopTest, APaidDrawGrantsOneUnownedCardAndRevealsIt) {
    profile().cash = 35;
    OpenStore();
    const int before = OwnedCards();
    ASSERT_TRUE(ClickStore("Gacha/0"));
    EXPECT_EQ(LastDialogText(), "Would you like to buy [00ff00]" + Str("UI_SurvivalBuyGacha") + "[-]?");
    ConfirmDialog();
    EXPECT_TRUE(Shown("LoadingTopPanel"));
    // The draw runs in timed stages: the loading panel at once, the reveal within 0.7 seconds with
    // its button still hidden, then payment, card and Success view within the next 1.5, and the
    // button 0.6 later. Changed timings in the reveal need these waits changed too.
    StepFor(0.7f);
    EXPECT_FALSE(Shown("LoadingTopPanel"));
    EXPECT_TRUE(Shown(kReveal));
    EXPECT_FALSE(Shown(std::string(kReveal) + "/Button"));
    StepFor(1.5f);
    // 35 - 30 = 5, so the price was taken once.
    EXPECT_EQ(profile().cash, 5);
    EXPECT_EQ(OwnedCards(), before + 1);
    EXPECT_TRUE(Shown(std::string(kReveal) + "/Survivor/Success"));
    EXPECT_FALSE(Shown(std::string(kReveal) + "/Survivor/Ready"));
    // The reveal names the card drawn.
    const std::string icon = SpriteOf(std::string(kReveal) + "/Survivor/Success/Icon");
    const SurvivorCardData* drawn = nullptr;
    for (const auto& [key, card] : GameDataBase::GetInstance().survivorCardDatase)
        if (card.name == icon) drawn = &card;
    // Stops here if no card has that name, since the lines below dereference the row.
    ASSERT_NE(drawn, nullptr) << icon;
    EXPECT_EQ(profile().survivors[drawn->index], 1);
    EXPECT_EQ(Stored()->survivors[drawn->index], 1);
    EXPECT_EQ(Text(std::string(kReveal) + "/Survivor/Success/ShortPer"), std::to_string(drawn->shortPer));
    // The enum's name is part of the object names: a GOLD card shows GOLD_BG and GOLD_AbilityBG.
    const std::string rarity(engine::EnumName(drawn->rareType));
    EXPECT_TRUE(Shown(std::string(kReveal) + "/Survivor/Success/" + rarity + "_BG"));
    EXPECT_TRUE(Shown(std::string(kReveal) + "/Survivor/Success/" + rarity + "_AbilityBG"));
    StepFor(0.6f);
    EXPECT_TRUE(Shown(std::string(kReveal) + "/Button"));
    // Closing the reveal sets it back for the next draw.
    ASSERT_TRUE(Click(std::string("UI Root/") + kReveal + "/Button"));
    EXPECT_FALSE(Shown(kReveal));
    // The panel itself is hidden now, so the children's own active flags are read instead of their
    // visibility on screen.
    EXPECT_TRUE(Find(std::string(kReveal) + "/Survivor/Ready")->activeSelf());
    EXPECT_FALSE(Find(std::string(kReveal) + "/Survivor/Success")->activeSelf());
}

TEST_F(ItemShopTest, ADrawWithNoCardLeftForItsRarityIsRefusedBeforeAnythingIsPaid) {
    struct Case {
        const char* what;
        std::vector<SurvivorCardRareType> owned;
        // The rarity that each roll is forced to land on, before any step to the next rarity.
        SurvivorCardRareType roll;
    };
    const Case cases[] = {
        {"every card owned", {SurvivorCardRareType::NORMAL, SurvivorCardRareType::GOLD, SurvivorCardRareType::ULTRA},
         SurvivorCardRareType::NORMAL},
        {"ultra roll, ultra all owned", {SurvivorCardRareType::ULTRA}, SurvivorCardRareType::ULTRA},
        {"normal roll steps to gold, gold all owned", {SurvivorCardRareType::NORMAL, SurvivorCardRareType::GOLD},
         SurvivorCardRareType::NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly the price of one draw, so a refusal cannot come from a short balance.
        profile().cash = 30;
        for (SurvivorCardRareType rarity : c.owned) OwnEvery(rarity);
        RollAlways(c.roll);
        OpenStore();
        const int before = OwnedCards();
        DrawForDia();
        EXPECT_EQ(LastDialogText(), Str("UI_NoBuySurvivalGachaTitle"));
        EXPECT_EQ(profile().cash, 30);
        EXPECT_EQ(OwnedCards(), before);
        EXPECT_FALSE(Shown(kReveal));
        EXPECT_FALSE(Shown("LoadingTopPanel"));
        // Nor does a watched video give anything.
        CloseDialogs();
        // Starts the video draw without its question; the dialogs were closed first, so the text
        // checked next comes from this attempt.
        store().StartBuySurvavalGachaAD();
        StepFor(1.5f);
        EXPECT_EQ(LastDialogText(), Str("UI_NoBuySurvivalGachaTitle"));
        EXPECT_EQ(OwnedCards(), before);
        CloseDialogs();
        // Loading the tables again undoes the forced rolls, and Init takes back the cards given
        // above. The stage index is set after Init so that Init cannot overwrite it.
        GameDataBase::GetInstance().Initialize();
        GameDataBase::GetInstance().LoadData();
        profile().Init();
        profile().currentStageIndex = 30;
    }
}

TEST_F(ItemShopTest, ADrawKeepsTheRowItWasBoughtWith) {
    profile().cash = 30, profile().gold = 5000;
    OpenStore();
    ASSERT_TRUE(ClickStore("Gacha/0"));
    ConfirmDialog();
    StepFor(0.6f);
    // The reveal closed early, the player asks for a TNT pack before the card is granted.
    PressBack();
    ASSERT_TRUE(ClickStore("TNT/1"));
    // The shared choice now holds the TNT row while the draw is still waiting for its grant. The
    // draw must work from the row it was confirmed with, or it would charge for the TNT.
    ASSERT_EQ(store().buyEtcShopData->index, 1);
    StepFor(3);
    EXPECT_EQ(profile().cash, 0);  // the draw's own price
    EXPECT_EQ(profile().gold, 5000);
    EXPECT_EQ(profile().currentTNTCount, 3);
    // The TNT question still stands and still buys its pack.
    ConfirmDialog();
    // 5,000 - 1,200 = 3,800 gold and 3 + 1 = 4 TNT: the finished draw did not clear the choice
    // that the open question still needs.
    EXPECT_EQ(profile().gold, 3800);
    EXPECT_EQ(profile().currentTNTCount, 4);
}

TEST_F(ItemShopTest, TheRevealClosedEarlyOrTheTabLeftStillGrantsTheDraw) {
    // Enough for exactly three draws at 30 dia each.
    profile().cash = 90;
    OpenStore();
    const int before = OwnedCards();
    DrawForDia();
    ASSERT_EQ(OwnedCards(), before + 1);
    // The reveal is closed first, so that the store below it can be pressed for the second draw.
    store().OnCloseGachaDisplayPanel();
    // The second draw: its panel closed by the back key, then another tab opened, before the grant.
    ASSERT_TRUE(ClickStore("Gacha/0"));
    ConfirmDialog();
    StepFor(0.7f);
    ASSERT_TRUE(Shown(kReveal));
    PressBack();
    EXPECT_FALSE(Shown(kReveal));
    ASSERT_TRUE(Click("UI Root/BottomAnchor/Battle"));
    // With the 0.7 seconds before it this passes the moment of the grant, which has to happen
    // although both the panel and the tab were left.
    StepFor(2.5f);
    EXPECT_EQ(OwnedCards(), before + 2);
    // 90 - 2 * 30 = 30, which leaves the price of the third draw.
    EXPECT_EQ(profile().cash, 30);
    // The draw closed early played no more of its reveal: the next one opens on its own card.
    ASSERT_TRUE(Click("UI Root/BottomAnchor/Store"));
    ASSERT_TRUE(ClickStore("Gacha/0"));
    ConfirmDialog();
    StepFor(0.6f);
    ASSERT_TRUE(Shown(kReveal));
    // The third reveal has to begin in its Ready state. Anything still running from the second
    // draw would show its card or its light here, before this draw has granted one.
    EXPECT_TRUE(Shown(std::string(kReveal) + "/Survivor/Ready"));
    EXPECT_FALSE(Shown(std::string(kReveal) + "/Survivor/Success"));
    EXPECT_FALSE(Shown(std::string(kReveal) + "/Survivor/LightObject/LightSprite"));
    StepFor(2.0f);
    EXPECT_TRUE(Shown(std::string(kReveal) + "/Survivor/Success"));
    EXPECT_TRUE(Shown(std::string(kReveal) + "/Button"));
    EXPECT_EQ(OwnedCards(), before + 3);
}

TEST_F(ItemShopTest, AFreeDrawForAVideoTakesNothing) {
    // With no dia at all, a draw that went through the paid path could not succeed.
    profile().cash = 0;
    OpenStore();
    const int before = OwnedCards();
    ASSERT_TRUE(ClickStore("Gacha/FreeDrawButton"));
    EXPECT_EQ(LastDialogText(), Str("UI_ShowRewardAds"));
    ConfirmDialog();
    // Longer than the wait for a paid draw, as the video has to end before the reveal plays.
    StepFor(3.5f);
    EXPECT_EQ(VideosShown(), 1);
    EXPECT_EQ(OwnedCards(), before + 1);
    EXPECT_EQ(profile().cash, 0);
    EXPECT_FALSE(Shown("LoadingTopPanel"));
    // Without a limit: a second one draws again.
    store().OnCloseGachaDisplayPanel();
    store().StartBuySurvavalGachaAD();
    StepFor(3.5f);
    EXPECT_EQ(OwnedCards(), before + 2);
}

TEST_F(ItemShopTest, AVideoThatFailsClosesOrCannotStartGivesNothing) {
    OpenStore();
    const int before = OwnedCards();
    // The answers are used in order: the first video fails to load, the second is closed by the
    // player before its reward.
    services->videoAnswers = {AdsResult::LoadFail, AdsResult::Closed};
    services->videoMessage = "No fill";
    store().StartBuySurvavalGachaAD();
    // A load failure is explained, with the ad service's own message added after a blank line.
    EXPECT_EQ(LastDialogText(), Str("UI_VideoAdFailContinueGameDesc") + "\n\nNo fill");
    EXPECT_FALSE(Shown("LoadingTopPanel"));
    CloseDialogs();
    store().StartBuySurvavalGachaAD();
    // A player who closed the video knows why there is no card, so no dialog is raised, but the
    // loading panel still has to go.
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_FALSE(Shown("LoadingTopPanel"));
    // Offline the video is not even offered.
    SetOnline(false);
    ASSERT_TRUE(ClickStore("Gacha/FreeDrawButton"));
    EXPECT_EQ(LastDialogText(), Str("SYSTEM_MSG_UnableConnectNetwork"));
    // Back online, with time for a request that had merely been put off to show itself. The total
    // stays at the two videos started above, so the offline press was dropped and not queued.
    SetOnline(true);
    StepFor(2);
    EXPECT_EQ(VideosShown(), 2);
    EXPECT_EQ(OwnedCards(), before);
}

}  // namespace
}  // namespace game::testing
