// The store hub the shops use until the store manager is installed: it starts the platform's
// store once, keeps the products' localized data, and answers each purchase exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/shop_data.h"
#include "foundation/ports/platform_store.h"
#include "tests/foundation/game_world_test.h"

namespace game::testing {
namespace {

// Runs the hub against the simulated device, whose store answers on later frames and keeps a log
// of the calls it gets. Tests script the store's next answer where the default success is not
// wanted.
class PlatformStoreTest : public GameWorldTest {
protected:
    static platform::Platform& Device() { return platform::Current(); }

    // Counts by service and operation together, so a call of the same name to another service does
    // not add to it.
    int Calls(const std::string& operation) const {
        int count = 0;
        for (const platform::ServiceCall& call : Device().Calls().Calls())
            count += call.service == "store" && call.operation == operation ? 1 : 0;
        return count;
    }
    // Which answers ran, in order.
    PurchaseAnswers Recording() {
        // The callbacks write to the fixture and not to the hub, so they still work after a hub is
        // destroyed. Each adds one word, which makes a second answer to the same purchase visible.
        return {[this] { answers.push_back("success"); }, [this] { answers.push_back("fail"); },
                [this] { answers.push_back("cancel"); }};
    }
    // Fills in the product id alone and leaves the other fields at their defaults.
    static PackageData Bundle(std::string itemId) {
        PackageData row;
        row.itemId = std::move(itemId);
        return row;
    }

    PlatformStore hub;
    std::vector<std::string> answers;
};

TEST_F(PlatformStoreTest, ItStartsTheStoreOnceAndKeepsEveryProductsLocalizedData) {
    hub.Initialize();
    hub.Initialize();  // while it starts
    // No price before the store has answered, and the hub reports that as an empty optional rather
    // than an empty text. An unknown product gives the same at the end.
    EXPECT_FALSE(hub.ItemPrice("barricade.dia.60"));
    Step(2);
    hub.Initialize();  // once ready
    // Three calls reach the hub, while starting and when ready included, but one reaches the
    // store.
    EXPECT_EQ(Calls("Initialize"), 1);
    EXPECT_EQ(hub.ItemPrice("barricade.dia.330"), "$4.99");
    const std::optional<ItemDetailData> detail = hub.ItemDetail("barricade.package.elite");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->itemTitle, "Elite Bundle");
    EXPECT_EQ(detail->itemCurrency, "USD");
    EXPECT_DOUBLE_EQ(detail->itemPrice, 19.99);
    EXPECT_FALSE(hub.ItemPrice("barricade.unknown"));
}

TEST_F(PlatformStoreTest, AFailedStartCanBeTriedAgain) {
    // Queues one failure, so the first start fails and the second gets the store's usual success.
    Device().Script().Queue(platform::ServiceDecision::StoreInitialize, platform::ServiceAnswer::Fail("AppNotKnown"));
    hub.Initialize();
    Step(2);
    // With the start failed, a purchase is refused instead of waiting for a later start, so the
    // caller gets its answer.
    hub.StartPurchasePackage(Bundle("barricade.package.starter"), Recording());
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    hub.Initialize();
    Step(2);
    EXPECT_EQ(Calls("Initialize"), 2);
    EXPECT_EQ(hub.ItemPrice("barricade.package.starter"), "$1.99");
}

// Covers three reasons in turn: a store not started, a product it does not know and a device
// without network. No frame is stepped after the last purchase, so the answers must come within
// the calls, and the count of 0 shows that the store was not involved.
TEST_F(PlatformStoreTest, APurchaseTheStoreCannotTakeFailsAtOnceWithoutAskingIt) {
    hub.StartPurchasePackage(Bundle("barricade.package.starter"), Recording());  // not started
    hub.Initialize();
    Step(2);
    hub.StartPurchasePackage(Bundle("barricade.package.unknown"), Recording());
    Device().Network().SetReachable(false);
    hub.StartPurchasePackage(Bundle("barricade.package.starter"), Recording());
    EXPECT_EQ(answers, (std::vector<std::string>{"fail", "fail", "fail"}));
    EXPECT_EQ(Calls("InitiatePurchase"), 0);
}

TEST_F(PlatformStoreTest, EachPurchaseEndsInExactlyOneAnswer) {
    struct Case {
        platform::ServiceAnswer answer;
        const char* expected;
    };
    hub.Initialize();
    Step(2);
    for (const Case& c : {Case{platform::ServiceAnswer::Succeed(), "success"},
                          Case{platform::ServiceAnswer::Cancelled(), "cancel"},
                          Case{platform::ServiceAnswer::Fail("PaymentDeclined"), "fail"}}) {
        // Cleared for each case, so comparing with a list of one entry catches a missing answer as
        // well as a doubled one.
        answers.clear();
        Device().Script().Queue(platform::ServiceDecision::StorePurchase, c.answer);
        ShopData pack;
        pack.itemId = "barricade.dia.60";
        hub.StartPurchase(pack, Recording());
        EXPECT_TRUE(answers.empty());  // the store answers on a later frame
        Step(5);
        EXPECT_EQ(answers, std::vector<std::string>{c.expected});
    }
}

// The purchase is under way when the hub goes. Its callbacks would still reach the fixture's list,
// so the empty list shows that the late report was dropped and not merely lost.
TEST_F(PlatformStoreTest, AReportForAHubThatIsGoneTouchesNothing) {
    auto first = std::make_unique<PlatformStore>();
    first->Initialize();
    Step(2);
    first->StartPurchasePackage(Bundle("barricade.package.starter"), Recording());
    first.reset();
    Step(5);  // the store still completes the purchase
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace game::testing
