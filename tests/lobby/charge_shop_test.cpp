// The currency-pack shop: its tabs and rows, gold packs bought with dia, dia packs bought through
// the store, and a window made on its own (as the battle makes one) that is destroyed on close.
#include <gtest/gtest.h>

#include "foundation/profile/prefs.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/platform_tools_manager.h"
#include "lobby/charge_shop_container.h"
#include "tests/lobby/shop_world.h"

namespace game::testing {
namespace {

// Whoever opened the window, told by name when it closes.
class CloseListener : public engine::Behaviour {
public:
    // A count rather than a flag, so that a window closed twice can be seen to notify once.
    int closes = 0;
    void OnShopClosed() { ++closes; }
    // The shop is handed the method's name as a string, so the method has to be registered here
    // under exactly that name for the call to find it.
    static void Describe(engine::TypeInfo<CloseListener>& t) { t.Method("OnShopClosed", &CloseListener::OnShopClosed); }
};

// Two forms of one path: Shown and Text take it without the root object, while Click takes the
// full path beginning with "UI Root".
constexpr const char* kShop = "CenterAnchor/ChargeShopContainer";
constexpr const char* kShopPath = "UI Root/CenterAnchor/ChargeShopContainer";

class ChargeShopTest : public ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        engine::RegisterComponent<CloseListener>("CloseListener");
    }
    ChargeShopContainer& shop() { return *lobby()->chargeShopContainer; }

    // The argument is the path of a plus button below TopRightAnchor, and it also picks the tab:
    // "Gold/_Gold" opens the gold packs and "Cash/_Dia" the dia packs. The lobby has to be open
    // before the click. A failed ASSERT here ends this helper, not the test that called it.
    void OpenOn(const char* plusButton) {
        OpenShopLobby();
        ASSERT_TRUE(Click(std::string("UI Root/TopRightAnchor/") + plusButton));
    }
    // Row objects are named after their key in shopDatase, so the names of the grid's children, in
    // child order, show both which packs are listed and how they are sorted.
    std::vector<std::string> ListedRows() {
        std::vector<std::string> names;
        for (engine::Transform* row : shop().itemGrid->transform().children()) names.push_back(row->gameObject().name());
        return names;
    }
    // Gives the path without the root, as Shown and Text want it; BuyRow adds "UI Root/" for its
    // click. Row(7, "Value") ends in "/ScrollView/Grid/7/Value".
    std::string Row(int key, const std::string& child) {
        return std::string(kShop) + "/ScrollView/Grid/" + std::to_string(key) + "/" + child;
    }
    bool BuyRow(int key) { return Click("UI Root/" + Row(key, "BuyButton")); }
    // Returns a copy, and at() throws for a key that is not in the table. Tests that pass a pack's
    // address to OnPurchase keep the copy in a local that outlives the steps in which the purchase
    // is answered.
    static ShopData Pack(int key) { return GameDataBase::GetInstance().shopDatase.at(key); }
};

TEST_F(ChargeShopTest, EachTabListsItsOfferedPacksWithTheirAmountsBonusesAndPrices) {
    GameDataBase& data = GameDataBase::GetInstance();
    // The table is changed before the window opens, because the rows are filled from it then.
    // Hiding pack 9 is what leaves the gap between 8 and 10 in the expected list.
    data.shopDatase.at(7).value = 1000, data.shopDatase.at(7).bonus = 10;
    data.shopDatase.at(9).isShow = false;
    profile().gold = 3400, profile().cash = 120;
    OpenOn("Gold/_Gold");
    EXPECT_EQ(ListedRows(), (std::vector<std::string>{"6", "7", "8", "10"}));
    EXPECT_TRUE(Shown(std::string(kShop) + "/_Gold/Select"));
    EXPECT_FALSE(Shown(std::string(kShop) + "/_Gold/NonSelect"));
    EXPECT_FALSE(Shown(std::string(kShop) + "/_Dia/Select"));
    EXPECT_EQ(Text(std::string(kShop) + "/Gold/Label"), "3,400");
    EXPECT_EQ(Text(std::string(kShop) + "/Cash/Label"), "120");
    // A pack of 1,000 with a bonus of 10 % gives 1,100 for its dia price.
    EXPECT_EQ(Text(Row(7, "Value")), "1,100");
    // The line splits the total into base and bonus: 1,000 * 10 / 100 = 100, which makes the 1,100
    // shown above it.
    EXPECT_EQ(Text(Row(7, "Bonus/BonusLabel")), "(1,000 + [FFB900FF]100[-])");
    EXPECT_EQ(Text(Row(7, "BuyButton/PriceCash")), "100");
    EXPECT_TRUE(Shown(Row(7, "BuyButton/PriceIcon")));
    EXPECT_FALSE(Shown(Row(7, "BuyButton/PriceInApp")));
    EXPECT_FALSE(Shown(Row(6, "Bonus")));  // no bonus, no line

    // The same open window changes tab here, so the grid has to drop the gold rows before it lists
    // the dia rows; leftovers would show up in ListedRows.
    ASSERT_TRUE(Click(std::string(kShopPath) + "/_Dia"));
    EXPECT_EQ(shop().chargeType, ShopData::ChargeType::_Dia);
    EXPECT_EQ(ListedRows(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_TRUE(Shown(std::string(kShop) + "/_Dia/Select"));
    EXPECT_EQ(Text(Row(1, "Value")), "363");
    EXPECT_EQ(Text(Row(1, "BuyButton/PriceInApp")), "$4.99");
    // A dia pack is priced by the store, so its price stands in the PriceInApp label and the dia
    // price and icon are hidden, the reverse of gold row 7 above.
    EXPECT_FALSE(Shown(Row(1, "BuyButton/PriceCash")));
    EXPECT_FALSE(Shown(Row(1, "BuyButton/PriceIcon")));
}

TEST_F(ChargeShopTest, TheRefundInformationShowsForKoreanPlayersOnlyAndOpensTheRefundPolicy) {
    struct Case {
        const char* language;
        bool shown;
    };
    for (const Case& c : {Case{"Korean", true}, Case{"English", false}, Case{"Japanese", false}}) {
        SCOPED_TRACE(c.language);
        // The language is stored before the window is opened, so each round's window opens under
        // its own language.
        Prefs::SetString(PrefsKeys::Language, c.language);
        OpenOn("Cash/_Dia");
        EXPECT_EQ(Shown(std::string(kShop) + "/PurchaseInfoButton"), c.shown);
        if (c.shown) {
            ASSERT_TRUE(Click(std::string(kShopPath) + "/PurchaseInfoButton"));
            const std::vector<std::string>& opened = platform::Current().Device().Urls().Requests();
            // back() on an empty list is undefined, so the test stops here if the button opened no
            // address.
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back(), PlatformToolsManager::kRefundPolicyUrl);
        }
        // Closed at the end of each round so that the next language is judged on a newly opened
        // window.
        shop().OnClose();
    }
}

TEST_F(ChargeShopTest, AGoldPackIsConfirmedThenPaidInDiaAndGranted) {
    profile().gold = 50, profile().cash = 120;
    OpenOn("Gold/_Gold");
    ASSERT_TRUE(BuyRow(7));
    EXPECT_EQ(LastDialogText(), "Buy [00ff00]6,050[-] gold?");
    EXPECT_EQ(profile().cash, 120);  // nothing before the answer
    ConfirmDialog();
    // Pack 7 costs 100 dia and gives 6,050 gold: 120 - 100 = 20 and 50 + 6,050 = 6,100. The stored
    // profile, the window's labels and the lobby's top bar must all agree with the new balance.
    EXPECT_EQ(profile().cash, 20);
    EXPECT_EQ(profile().gold, 6100);
    EXPECT_EQ(Stored()->gold, 6100);
    EXPECT_EQ(LastDialogText(), "[00ff00]6,050" + Str("UI_Gold") + "[-]\n" + Str("UI_BuyDialogSuccess"));
    EXPECT_EQ(Text(std::string(kShop) + "/Gold/Label"), "6,100");
    EXPECT_EQ(Text("TopRightAnchor/Gold/Label"), "6,100");
    EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), "20");
}

TEST_F(ChargeShopTest, TooLittleDiaForAGoldPackOffersTheDiaTab) {
    profile().cash = 19;
    OpenOn("Gold/_Gold");
    ASSERT_TRUE(BuyRow(6));
    EXPECT_EQ(LastDialogText(), Str("UI_NotEnoughCashDesc"));
    // This confirmation answers the shortage dialog, not a purchase question: it moves the open
    // window to the dia tab, whose first row is key 0, and no gold is granted.
    ConfirmDialog();
    EXPECT_EQ(shop().chargeType, ShopData::ChargeType::_Dia);
    EXPECT_EQ(ListedRows().front(), "0");
    EXPECT_EQ(profile().gold, 0);
}

TEST_F(ChargeShopTest, TheDiaAreTestedAgainWhenTheConfirmationIsAnswered) {
    profile().cash = 120;
    OpenOn("Gold/_Gold");
    ASSERT_TRUE(BuyRow(7));  // 100 dia, asked
    profile().cash = 30;     // spent meanwhile (a second confirmation, another screen)
    ConfirmDialog();
    EXPECT_EQ(profile().cash, 30);
    EXPECT_EQ(profile().gold, 0);
    EXPECT_EQ(LastDialogText(), Str("UI_NotEnoughCashDesc"));
    // The dialog on top is now the shortage notice raised by the second balance check, so this
    // confirmation switches tabs instead of buying.
    ConfirmDialog();
    EXPECT_EQ(shop().chargeType, ShopData::ChargeType::_Dia);
}

TEST_F(ChargeShopTest, NothingIsSoldDuringAVersusMatch) {
    profile().cash = 500;
    OpenOn("Gold/_Gold");
    GameManager::Instance()->gamePlayMode = GamePlayMode::Multi;
    // Both copies live to the end of the test, so the pointers given to OnPurchase stay valid
    // through the steps below. One pack is paid in dia and the other through the store, and both
    // have to be refused.
    const ShopData gold = Pack(7), dia = Pack(0);
    for (const ShopData* pack : {&gold, &dia}) {
        shop().OnPurchase(pack);
        EXPECT_EQ(LastDialogText(), Str("UI_MultiplayingItemCanNotBuyDesc"));
        CloseDialogs();
    }
    // Time for a purchase to reach the store, had one been started, before the calls are counted.
    Step(3);
    EXPECT_EQ(profile().cash, 500);
    EXPECT_EQ(profile().gold, 0);
    EXPECT_EQ(StoreCalls("InitiatePurchase"), 0);
    // GameManager is reached through a shared instance, so the mode set above is taken off it
    // again.
    GameManager::Instance()->gamePlayMode = GamePlayMode::Size;
}

TEST_F(ChargeShopTest, ADiaPackIsBoughtThroughTheStoreWithItsBonus) {
    profile().cash = 7;
    OpenOn("Cash/_Dia");
    ASSERT_TRUE(BuyRow(1));
    // The panel covers the window from the press until the store answers; the three steps are
    // enough for that answer to arrive.
    EXPECT_TRUE(Shown(std::string(kShop) + "/LoadingTopPanel"));
    Step(3);
    EXPECT_FALSE(Shown(std::string(kShop) + "/LoadingTopPanel"));
    // 7 + 363 = 370: the amount granted is the one the row shows, bonus included.
    EXPECT_EQ(profile().cash, 370);
    EXPECT_EQ(Stored()->cash, 370);
    EXPECT_EQ(LastDialogText(), "[00ff00]363" + Str("UI_Cash") + "[-]\n" + Str("UI_BuyDialogSuccess"));
    EXPECT_EQ(Text(std::string(kShop) + "/Cash/Label"), "370");
    EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), "370");
    ASSERT_EQ(purchases().size(), 1u);
    EXPECT_EQ(purchases()[0].type, "ChargeShopDia");
    EXPECT_EQ(purchases()[0].name, "barricade.dia.330");
    EXPECT_DOUBLE_EQ(purchases()[0].price, 4.99);
}

TEST_F(ChargeShopTest, AFailedOrCancelledDiaPurchaseGrantsNothingAndSaysWhy) {
    OpenOn("Cash/_Dia");
    for (const RefusedPurchase& refused : RefusedPurchases()) {
        SCOPED_TRACE(refused.what);
        const ShopData pack = Pack(0);
        TryRefusedPurchase(refused, [&] { shop().OnPurchase(&pack); });
        EXPECT_FALSE(Shown(std::string(kShop) + "/LoadingTopPanel"));
        // The pending pack must be cleared on failure as well, or the window would still count a
        // purchase as under way.
        EXPECT_FALSE(shop().purchaseShopData.has_value());
        EXPECT_EQ(profile().cash, 0);
        EndRefusedPurchase();
    }
}

TEST_F(ChargeShopTest, AStoreAnswerAfterTheWindowClosedStillGrantsAndLeavesTheWindowAlone) {
    OpenOn("Cash/_Dia");
    const ShopData pack = Pack(0);
    shop().OnPurchase(&pack);
    ASSERT_TRUE(Shown(std::string(kShop) + "/LoadingTopPanel"));
    shop().OnClose();  // as the back key does, before the store answers
    ASSERT_FALSE(Shown(kShop));
    Step(3);
    // The grant must not depend on the window: pack 0 gives its 60 dia although the window was
    // closed while the store was still working.
    EXPECT_EQ(profile().cash, 60);
    EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), "60");
    EXPECT_EQ(LastDialogText(), "[00ff00]60" + Str("UI_Cash") + "[-]\n" + Str("UI_BuyDialogSuccess"));
    EXPECT_FALSE(Shown(kShop));
    // Opened again, the window shows no purchase under way.
    CloseDialogs();
    ASSERT_TRUE(Click("UI Root/TopRightAnchor/Cash/_Dia"));
    EXPECT_FALSE(Shown(std::string(kShop) + "/LoadingTopPanel"));
    EXPECT_EQ(Text(std::string(kShop) + "/Cash/Label"), "60");
}

TEST_F(ChargeShopTest, AWindowMadeOnItsOwnTellsItsListenerOnceAndIsDestroyed) {
    OpenShopLobby();
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    auto* listener = owner->AddComponent<CloseListener>();
    auto* shopTemplate = Common::ResourceLoad<engine::GameObject>(ChargeShopContainer::kTemplatePath);
    ASSERT_NE(shopTemplate, nullptr);
    engine::GameObject* window = engine::Instantiate(shopTemplate, &Find("CenterAnchor")->transform());
    // A handle that turns false once the object is destroyed. The raw window pointer cannot tell
    // that, and must not be used after the steps that follow the close.
    engine::Ptr<engine::GameObject> handle(window);
    auto* own = window->GetComponent<ChargeShopContainer>();
    // Besides the first tab, the window gets the object to tell and the name of the method to call
    // on it when it closes.
    own->SetShopData(ShopData::ChargeType::_Dia, owner, "OnShopClosed", true);
    Step(3);  // the store starts
    const ShopData pack = Pack(2);
    own->OnPurchase(&pack);
    own->OnClose();
    // Both closes come before the next step; the second must not notify the listener again.
    own->OnClose();
    Step(3);
    EXPECT_EQ(listener->closes, 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(profile().cash, 805);  // the answer came after the window was gone
}

}  // namespace
}  // namespace game::testing
