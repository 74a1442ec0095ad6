// The bundle shop: when it opens, what it lists, and how a purchase through the store ends.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/scene.h"
#include "foundation/profile/prefs.h"
#include "lobby/item_shop_container.h"
#include "lobby/package_shop_container.h"
#include "platform/platform.h"
#include "tests/lobby/shop_world.h"

namespace game::testing {
namespace {

// Opens the lobby's bundle window by clicks or direct calls, then checks the objects on screen,
// the profile in play, the stored profile and the purchase reports. Tests set ownership,
// preferences or bundle rows first, because the window reads them when it opens or when
// SetPackageShop runs again. A purchase starts from a row's button or from Buy; the usual store
// answers some steps later, so such tests step before they look at the result. DetailLessStore
// takes the store's place where a missing price, missing details or an immediate answer is the
// point.
constexpr const char* kShop = "CenterAnchor/PackageShopContainer";
// Click takes the path with the root's name in front, while Shown and Text take it from below the
// root, so the two constants are not interchangeable.
constexpr const char* kShopPath = "UI Root/CenterAnchor/PackageShopContainer";

class PackageShopTest : public ShopWorld {
protected:
    // Dereferences the lobby's window, so it needs an open lobby whose packageShopContainer has
    // not been cleared.
    PackageShopContainer& shop() { return *lobby()->packageShopContainer; }
    ItemShopContainer& store() { return *lobby()->itemShopContainer; }

    // The Store tab's bundle button, as a player presses it.
    void OpenBundles() {
        OpenShopLobby();
        // A failed ASSERT leaves only this helper and the calling test runs on, so tests that need
        // the window check it or its rows again.
        ASSERT_TRUE(Click("UI Root/BottomAnchor/Store"));
        ASSERT_TRUE(Click("UI Root/CenterAnchor/ItemShopContainer/PackageButton"));
        Step(10);  // the window pops in
    }
    // Reads the grid's children in their order. Rows are named by their table key, so the result
    // gives both which bundles are listed and in what order.
    std::vector<std::string> ListedRows() {
        std::vector<std::string> names;
        for (engine::Transform* row : shop().itemGrid->transform().children()) names.push_back(row->gameObject().name());
        return names;
    }
    // Key 0 with child "Title" reads "CenterAnchor/PackageShopContainer/ScrollView/Grid/0/Title".
    std::string RowText(int key, const std::string& child) {
        return Text(std::string(kShop) + "/ScrollView/Grid/" + std::to_string(key) + "/" + child);
    }
    // Calls the handler without the row's button, so a bundle can be tried whatever its row shows.
    // The pointer passed is to a local copy that is gone when Buy returns, while the answer may
    // come steps later; the window must keep a value of its own, not the pointer.
    void Buy(int key) {
        const PackageData bundle = GameDataBase::GetInstance().packageDatase.at(key);
        shop().OnPurchase(&bundle);
    }
    // The tick is stored as text, so today's value has to come from the same formatter the window
    // uses.
    static std::string Today() { return PackageShopContainer::DateText(Common::NowTime()); }
};

TEST_F(PackageShopTest, TheWindowOpensOnlyPastItsGates) {
    struct Case {
        const char* what;
        bool firstPlay;
        bool tickedToday;
        bool everythingOwned;
        bool opens;
    };
    // The first case leaves each gate open and the others shut exactly one, so a failing trace
    // names the gate at fault.
    for (const Case& c : {Case{"open", false, false, false, true}, Case{"first play", true, false, false, false},
                          Case{"ticked today", false, true, false, false},
                          Case{"everything owned", false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        // Each case loads the lobby again and closes the window first, so what Shown reports below
        // comes from this case's own opening.
        OpenShopLobby();
        shop().OnClose();
        Prefs::SetBoolean(PrefsKeys::isFirstPlay, c.firstPlay);
        // "Show" is what unticking stores. It can't equal a date text, so it reads as not ticked
        // today.
        Prefs::SetString(PrefsKeys::PackageTodayNoShow, c.tickedToday ? Today() : "Show");
        for (size_t i = 0; i < profile().package.size(); ++i) profile().package[i] = c.everythingOwned;
        // The first argument says the window belongs to the lobby, the second that the opening is
        // direct; false here keeps today's tick in force.
        shop().PackageShopInitialize(true, false);
        Step(10);
        EXPECT_EQ(Shown(kShop), c.opens);
        // The lobby keeps its window: a shelf with nothing left leaves it in place, hidden.
        EXPECT_NE(lobby()->packageShopContainer.get(), nullptr);
    }
    // A direct opening looks past today's choice.
    shop().PackageShopInitialize(true, true);
    EXPECT_FALSE(Shown(kShop));  // still everything owned
    // First play is still false from the last case and ownership is cleared here, so today's tick
    // is the only gate left for the direct opening to pass.
    for (size_t i = 0; i < profile().package.size(); ++i) profile().package[i] = false;
    Prefs::SetString(PrefsKeys::PackageTodayNoShow, Today());
    shop().PackageShopInitialize(true, true);
    EXPECT_TRUE(Shown(kShop));
}

TEST_F(PackageShopTest, ItListsTheOfferedBundlesNotOwnedWithTheirTextsAndStorePrices) {
    // Of the keys 0 to 3, 1 drops out as owned and 3 as not offered, which leaves "0" and "2". The
    // changes come before the window opens because the rows are made from them.
    profile().package[1] = true;
    GameDataBase& data = GameDataBase::GetInstance();
    data.packageDatase.at(3).isShow = false;
    data.packageDatase.at(0).localPrice = "PRICE_USD_99_99";  // so the store's text stands apart
    OpenBundles();
    ASSERT_TRUE(Shown(kShop));
    EXPECT_EQ(ListedRows(), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(RowText(0, "Title"), "Starter Pack");
    EXPECT_EQ(RowText(0, "Desc"), Str("PACKAGE_DESC_0"));
    EXPECT_EQ(RowText(0, "BuyButton/Price"), "$1.99");  // the store's own text
    EXPECT_EQ(RowText(2, "BuyButton/Price"), "$14.99");
    EXPECT_FALSE(Shown(std::string(kShop) + "/PurchaseInfoButton"));  // Korean players only
    // The Store tab's button stays while something is left to buy.
    EXPECT_TRUE(Shown("CenterAnchor/ItemShopContainer/PackageButton"));
}

TEST_F(PackageShopTest, APriceTheStoreCannotGiveFallsBackToTheTablesPrice) {
    // A reference into the table, not a copy, so the edits below reach the window at its next
    // SetPackageShop.
    PackageData& starter = GameDataBase::GetInstance().packageDatase.at(0);
    starter.localPrice = "PRICE_USD_99_99";
    OpenBundles();
    ASSERT_EQ(RowText(0, "BuyButton/Price"), "$1.99");
    // Offline, the store's text is not trusted.
    SetOnline(false);
    // Fills the rows again in place; the price text does not follow the network by itself.
    shop().SetPackageShop();
    EXPECT_EQ(RowText(0, "BuyButton/Price"), "$99.99");
    // Back online, so the unknown product is the only reason left for the table's price to show.
    SetOnline(true);
    // A product the store does not sell has no store price.
    starter.itemId = "barricade.package.unknown";
    shop().SetPackageShop();
    EXPECT_EQ(RowText(0, "BuyButton/Price"), "$99.99");
}

TEST_F(PackageShopTest, ABoughtBundleIsOwnedGrantedStoredAndLeavesTheList) {
    // Starting amounts above zero prove that the grant adds and does not overwrite: 100 + 5,000
    // gold is 5,100, 10 + 150 cash is 160, and 1 + 5 TNT is 6.
    profile().gold = 100;
    profile().cash = 10;
    profile().currentTNTCount = 1;
    OpenBundles();
    ASSERT_TRUE(Click(std::string(kShopPath) + "/ScrollView/Grid/0/BuyButton"));
    // Must be checked before any step, since the steps below let the store's answer arrive and
    // take the overlay down.
    EXPECT_TRUE(Shown("LoadingTopPanel"));  // while the store works
    Step(3);
    EXPECT_FALSE(Shown("LoadingTopPanel"));
    EXPECT_EQ(LastDialogText(), "[00ff00]Starter Pack[-]\n" + Str("UI_BuyDialogSuccess"));

    // Read back from storage, so the values below prove that the grant was saved and not only made
    // in memory.
    const std::unique_ptr<UserInfo> stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->package[0]);
    EXPECT_EQ(stored->gold, 5100);
    EXPECT_EQ(stored->cash, 160);
    EXPECT_EQ(stored->survivors[20], 1);
    EXPECT_EQ(stored->currentTNTCount, 6);
    EXPECT_EQ(Text("TopRightAnchor/Gold/Label"), "5,100");
    EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), "160");
    EXPECT_EQ(ListedRows(), (std::vector<std::string>{"1", "2", "3"}));

    // Reported with the store's price once the grant is made.
    ASSERT_EQ(purchases().size(), 1u);
    EXPECT_EQ(purchases()[0].type, "BuyPackage");
    EXPECT_EQ(purchases()[0].name, "barricade.package.starter");
    EXPECT_DOUBLE_EQ(purchases()[0].price, 1.99);
    EXPECT_EQ(purchases()[0].currency, "USD");
    EXPECT_EQ(purchases()[0].goldWhenLogged, 5100);
}

TEST_F(PackageShopTest, BuyingTheLastBundleClosesTheWindowAndRefreshesTheStoreTab) {
    // Leaves key 3 as the only bundle to sell, so buying it empties the shelf.
    for (int i : {0, 1, 2}) profile().package[i] = true;
    profile().weapon[11] = 0;
    OpenBundles();
    ASSERT_EQ(ListedRows(), (std::vector<std::string>{"3"}));
    Buy(3);
    Step(3);
    EXPECT_FALSE(Shown(kShop));
    EXPECT_FALSE(Shown("CenterAnchor/ItemShopContainer/PackageButton"));
    EXPECT_EQ(LastDialogText(), "[00ff00]Elite Pack[-]\n" + Str("UI_BuyDialogSuccess"));
    EXPECT_EQ(Stored()->survivors[35], 1);
    // A second press on the Store tab's button opens nothing now.
    store().OnClickPackageButton();
    EXPECT_FALSE(Shown(kShop));
}

TEST_F(PackageShopTest, ABundleWithNothingInItIsStoredAsOwnedAtOnce) {
    PackageData& empty = GameDataBase::GetInstance().packageDatase.at(2);
    // With all five contents at zero no grant changes the profile, so ownership has to be stored
    // on its own account.
    empty.goldvalue = empty.cashvalue = empty.weaponvalue = empty.survivorvalue = empty.tntvalue = 0;
    OpenBundles();
    Buy(2);
    Step(3);
    // Checked first because the lines below dereference the stored profile.
    ASSERT_NE(Stored(), nullptr);
    EXPECT_TRUE(Stored()->package[2]);
    EXPECT_EQ(Stored()->gold, 0);
}

// A store answer whose product the catalogue lacks (or a store manager without details) still
// pays out; only the price report is left out.
class DetailLessStore : public Store {
public:
    // Without an argument the store has no price at all, which differs from having one with an
    // empty text.
    explicit DetailLessStore(std::optional<std::string> price = std::nullopt) : price_(std::move(price)) {}
    void Initialize() override {}
    // Ignores the product, so each row gets the same answer.
    std::optional<std::string> ItemPrice(const std::string&) const override { return price_; }
    std::optional<ItemDetailData> ItemDetail(const std::string&) const override { return std::nullopt; }
    void StartPurchase(const ShopData&, PurchaseAnswers answers) override { answers.success(); }
    // Answers inside the call. Whatever the window's success path reads must be set before it
    // calls the store, and a test needs no step afterwards.
    void StartPurchasePackage(const PackageData&, PurchaseAnswers answers) override { answers.success(); }

private:
    std::optional<std::string> price_;
};

TEST_F(PackageShopTest, AStoresPlaceholderPriceShowsTheTablesPrice) {
    OpenBundles();
    // The empty text still arrives as a present price, so the window has to reject it by its
    // content; checking for a missing value is not enough.
    for (const char* placeholder : {"0.99 $", "", "Error"}) {
        // The port takes ownership, and each round's store replaces the one before.
        Port<Store>::Install(std::make_unique<DetailLessStore>(placeholder));
        shop().SetPackageShop();
        EXPECT_EQ(RowText(0, "BuyButton/Price"), Str("PRICE_USD_1_99")) << '"' << placeholder << '"';
    }
    // The counterpart to the placeholders: a usable text is shown exactly as given, with its comma
    // and currency.
    Port<Store>::Install(std::make_unique<DetailLessStore>("1,99 EUR"));
    shop().SetPackageShop();
    EXPECT_EQ(RowText(0, "BuyButton/Price"), "1,99 EUR");
}

TEST_F(PackageShopTest, ASuccessWithoutTheProductsDetailsStillGrants) {
    OpenBundles();
    // Installed after the window opened, so the rows were filled with the usual store and only the
    // purchase meets this one.
    Port<Store>::Install(std::make_unique<DetailLessStore>());
    Buy(1);
    EXPECT_TRUE(profile().package[1]);
    EXPECT_EQ(profile().gold, 10000);
    EXPECT_EQ(profile().weapon[11], 1);
    // A report needs the product's details for its price; the grant above must not wait for them.
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(LastDialogText(), "[00ff00]Heavy Gunner Pack[-]\n" + Str("UI_BuyDialogSuccess"));
}

TEST_F(PackageShopTest, AFailedOrCancelledPurchaseGrantsNothingAndSaysWhy) {
    OpenBundles();
    for (const RefusedPurchase& refused : RefusedPurchases()) {
        SCOPED_TRACE(refused.what);
        TryRefusedPurchase(refused, [&] { Buy(0); });
        EXPECT_FALSE(Shown("LoadingTopPanel"));
        EXPECT_FALSE(profile().package[0]);
        EXPECT_EQ(profile().gold, 0);
        // The pending bundle has to be dropped on a refusal too, or the next round would begin
        // with an old purchase still open.
        EXPECT_FALSE(shop().purchasePackageData.has_value());
        EndRefusedPurchase();
    }
    EXPECT_EQ(ListedRows(), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(PackageShopTest, AnOwnedBundleIsNotSoldAgain) {
    OpenBundles();
    // Changed behind the window's back, so the ownership check has to happen at the press and
    // can't rely on the list.
    profile().package[0] = true;  // bought meanwhile, the row still listed
    Buy(0);
    EXPECT_EQ(LastDialogText(), Str("UI_ReBuyPackageDesc"));
    // The refusal also refreshes the list, which removes the stale row.
    EXPECT_EQ(ListedRows(), (std::vector<std::string>{"1", "2", "3"}));
    // Zero calls show that the purchase was stopped before it reached the store.
    EXPECT_EQ(StoreCalls("InitiatePurchase"), 0);
}

TEST_F(PackageShopTest, TheTodayNoShowTickHoldsForTheDayItWasTicked) {
    OpenBundles();
    ASSERT_TRUE(Click(std::string(kShopPath) + "/TodayNoShow"));
    EXPECT_TRUE(Shown(std::string(kShop) + "/TodayNoShow/Box/Check"));
    EXPECT_EQ(Prefs::GetString(PrefsKeys::PackageTodayNoShow, ""),
              PackageShopContainer::DateText(platform::Current().Clock().DeviceNow()));
    shop().OnClose();
    // The Store tab's button respects the tick, unlike the direct opening used below to reach the
    // box again.
    store().OnClickPackageButton();
    EXPECT_FALSE(Shown(kShop));
    // Unticked, the window opens again.
    shop().PackageShopInitialize(true, true);
    ASSERT_TRUE(Click(std::string(kShopPath) + "/TodayNoShow"));
    EXPECT_EQ(Prefs::GetString(PrefsKeys::PackageTodayNoShow, ""), "Show");
    shop().OnClose();
    store().OnClickPackageButton();
    EXPECT_TRUE(Shown(kShop));
}

TEST_F(PackageShopTest, TheDateTextDropsLeadingZeros) {
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 is 124, 2, 5. Noon keeps
    // the time clear of midnight, and -1 lets mktime work out daylight saving.
    auto local = [](int year, int month, int day) {
        std::tm t{};
        t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = 12, t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    };
    // Year, month and day are joined without padding: 2024, 3 and 5 give "202435", while both 11
    // January and 1 November give "2024111".
    EXPECT_EQ(PackageShopContainer::DateText(local(2024, 3, 5)), "202435");
    EXPECT_EQ(PackageShopContainer::DateText(local(2024, 12, 25)), "20241225");
    // So 11 January and 1 November read the same.
    EXPECT_EQ(PackageShopContainer::DateText(local(2024, 1, 11)), PackageShopContainer::DateText(local(2024, 11, 1)));
}

TEST_F(PackageShopTest, TheBackKeyClosesTheWindowAndTellsTheStoreTab) {
    OpenBundles();
    // Set after the window opened, so the tab's button can only learn of it when the window
    // closes.
    for (int i : {0, 1, 2, 3}) profile().package[i] = true;  // as if bought elsewhere
    PressBack();
    EXPECT_FALSE(Shown(kShop));
    EXPECT_FALSE(Shown("CenterAnchor/ItemShopContainer/PackageButton"));
}

TEST_F(PackageShopTest, AWindowMadeOnItsOwnIsDestroyedWhenItCloses) {
    OpenShopLobby();
    auto* shopTemplate = Common::ResourceLoad<engine::GameObject>("Prefabs/UI/PackageShopContainer");
    ASSERT_NE(shopTemplate, nullptr);
    // The lobby lets go of its own window, so the one made below is not the lobby's.
    lobby()->packageShopContainer = nullptr;
    engine::GameObject* window = engine::Instantiate(shopTemplate, &Find("CenterAnchor")->transform());
    // The handle turns false once the object is destroyed, where the raw pointer would dangle.
    engine::Ptr<engine::GameObject> handle(window);
    auto* standalone = window->GetComponent<PackageShopContainer>();
    standalone->PackageShopInitialize(false, false);
    Step();
    ASSERT_TRUE(handle && handle->activeSelf());  // outside the lobby the roll never holds it back
    standalone->OnClose();
    // The destruction is looked for after a step, not straight after OnClose.
    Step();
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace game::testing
