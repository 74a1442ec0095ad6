/*
 * Tests the in-app store against scripted answers, and the parser of its product catalogue on its
 * own. The fixture's listener turns each callback into a short line of text, and the helpers start
 * an initialization or a purchase, step three frames and return the lines. Comparing whole lists
 * checks the outcome and also that nothing else was reported. A purchase needs a store that has
 * been initialized successfully, so tests call Initialize first unless they check that very rule.
 */
#include "platform/services/store_catalog.h"

#include "services_test_support.h"

#include <nlohmann/json.hpp>

namespace {

using platform::InitializationFailureReason;
using platform::Product;
using platform::PurchaseFailureReason;
using platform::ServiceAnswer;
using platform::ServiceDecision;

class StoreTest : public platform_test::ScriptedPlatformTest {
protected:
    void SetUp() override {
        // The base class starts the platform, which must be running before a test reaches the
        // store.
        ScriptedPlatformTest::SetUp();
        listener.initialized = [this] { reports.push_back("ready"); };
        listener.initializeFailed = [this](InitializationFailureReason reason) {
            reports.push_back("not ready " + engine::EnumToString(reason));
        };
        // Only the first six characters of the transaction id are kept, enough to check the
        // "local-" prefix without depending on the rest.
        listener.purchaseComplete = [this](const Product& p) { reports.push_back("complete " + p.id + " " + p.transactionId.substr(0, 6)); };
        listener.purchaseFailed = [this](const Product& p, PurchaseFailureReason reason) {
            reports.push_back("failed " + p.id + " " + engine::EnumToString(reason));
        };
        listener.purchaseDeferred = [this](const Product& p) { reports.push_back("deferred " + p.id); };
    }

    std::vector<std::string> Initialize() {
        // Clearing first lets a test call this repeatedly and see only the reports of the latest
        // attempt.
        reports.clear();
        P().Store().Initialize(listener);
        EXPECT_TRUE(reports.empty()) << "answers come on a later frame";
        Frames(3);
        return reports;
    }

    std::vector<std::string> Buy(const std::string& id) {
        reports.clear();
        P().Store().InitiatePurchase(id);
        EXPECT_TRUE(reports.empty()) << "answers come on a later frame";
        Frames(3);
        return reports;
    }

    platform::StoreListener listener;
    std::vector<std::string> reports;
};

using Reports = std::vector<std::string>;

TEST_F(StoreTest, ReadyStoreHasTheLocalizedCatalogue) {
    EXPECT_FALSE(P().Store().IsInitialized());
    EXPECT_EQ(Initialize(), Reports{"ready"});
    ASSERT_TRUE(P().Store().IsInitialized());
    const auto& products = P().Store().Products();
    ASSERT_FALSE(products.empty());
    for (const Product& product : products) {
        // This must stop the test on failure, because the lines below dereference the metadata.
        ASSERT_TRUE(product.metadata) << product.id;
        EXPECT_FALSE(product.metadata->localizedPriceString.empty());
        EXPECT_EQ(product.metadata->isoCurrencyCode.size(), 3u);
        EXPECT_GT(product.metadata->localizedPrice, 0);
    }
    auto first = P().Store().FindProduct(products.front().id);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->metadata->localizedTitle, products.front().metadata->localizedTitle);
    EXPECT_FALSE(P().Store().FindProduct("no_such_product"));
}

// One store goes through the outcomes in turn, and the order matters. The purchase that gets no
// answer must come last, because it stays open and makes the next attempt fail. The first purchase
// has nothing queued and succeeds.
TEST_F(StoreTest, PurchaseOutcomes) {
    Initialize();
    const std::string id = P().Store().Products().front().id;

    EXPECT_EQ(Buy(id), Reports{"complete " + id + " local-"});
    Script().Queue(ServiceDecision::StorePurchase, ServiceAnswer::Fail("PaymentDeclined"));
    EXPECT_EQ(Buy(id), Reports{"failed " + id + " PaymentDeclined"});
    Script().Queue(ServiceDecision::StorePurchase, ServiceAnswer::Fail("card expired"));
    EXPECT_EQ(Buy(id), Reports{"failed " + id + " Unknown"}) << "an unnamed reason is Unknown";
    Script().Queue(ServiceDecision::StorePurchase, ServiceAnswer::Fail("UserCancelled"));
    EXPECT_EQ(Buy(id), Reports{"failed " + id + " Unknown"}) << "only the player's cancel reports UserCancelled";
    Script().Queue(ServiceDecision::StorePurchase, ServiceAnswer::Cancelled());
    EXPECT_EQ(Buy(id), Reports{"failed " + id + " UserCancelled"});
    Script().Queue(ServiceDecision::StorePurchase, ServiceAnswer::Defer());
    EXPECT_EQ(Buy(id), Reports{"deferred " + id});
    // Nothing is queued for the offline attempt, so the reason comes from the network state and
    // not from a scripted answer.
    P().Network().SetReachable(false);
    EXPECT_EQ(Buy(id), Reports{"failed " + id + " PurchasingUnavailable"});
    P().Network().SetReachable(true);
    Script().Queue(ServiceDecision::StorePurchase, ServiceAnswer::Never());
    EXPECT_EQ(Buy(id), Reports{});
    EXPECT_EQ(Buy(id), Reports{"failed " + id + " ExistingPurchasePending"}) << "the silent purchase is still open";

    // The file holds one line per recorded purchase, so counting line breaks counts purchases.
    // Failed, cancelled, deferred and unanswered ones must leave no line.
    const std::string purchases = platform_test::ReadText(folder / "services/purchases.jsonl");
    EXPECT_EQ(std::count(purchases.begin(), purchases.end(), '\n'), 1) << "only the completed purchase is recorded";
    EXPECT_NE(purchases.find(id), std::string::npos);
}

TEST_F(StoreTest, PurchasesBeforeReadyOrOfUnknownProductsFail) {
    Script().Queue(ServiceDecision::StoreInitialize, ServiceAnswer::Never());
    Initialize();
    // Readiness is checked before the product, so the reason is PurchasingUnavailable. After the
    // second Initialize, which succeeds because the queue is empty, an unknown id gets
    // ProductUnavailable instead.
    EXPECT_EQ(Buy("barricade_dia_01"), Reports{"failed barricade_dia_01 PurchasingUnavailable"});
    Initialize();
    EXPECT_EQ(Buy("no_such_product"), Reports{"failed no_such_product ProductUnavailable"});
    EXPECT_EQ(Script().Pending(ServiceDecision::StorePurchase), 0u);
}

// The attempts run one after another on the same store, so a failed one must not block the next. A
// cancelled answer and a lost network both end as PurchasingUnavailable, while a named reason is
// passed on.
TEST_F(StoreTest, InitializationFailures) {
    Script().Queue(ServiceDecision::StoreInitialize, ServiceAnswer::Fail("AppNotKnown"));
    EXPECT_EQ(Initialize(), Reports{"not ready AppNotKnown"});
    Script().Queue(ServiceDecision::StoreInitialize, ServiceAnswer::Cancelled());
    EXPECT_EQ(Initialize(), Reports{"not ready PurchasingUnavailable"});
    P().Network().SetReachable(false);
    EXPECT_EQ(Initialize(), Reports{"not ready PurchasingUnavailable"});
    P().Network().SetReachable(true);
    Script().Queue(ServiceDecision::StoreInitialize, ServiceAnswer::Never());
    EXPECT_EQ(Initialize(), Reports{});
    EXPECT_FALSE(P().Store().IsInitialized());
}

TEST_F(StoreTest, UnusableCatalogueLeavesTheStoreNotReadyWithAnError) {
    platform_test::TempFolder resources;
    platform_test::WriteText(resources / "Services/store.json", R"({"products": [{"id": "x"}]})");
    // Restarts the platform so that it uses the other resources folder. The log is captured only
    // afterwards, so the expected error has to be logged by Initialize and not by the restart.
    Start({.resourcesDir = resources.Path().string()});
    platform_test::LogCapture log;
    EXPECT_EQ(Initialize(), Reports{"not ready NoProductsAvailable"});
    EXPECT_TRUE(log.ErrorContains("store.json"));
}

// Each faulty entry is the good one with a single change, and the good one is parsed first, so a
// rejection can be put down to that change. The second text of a pair must appear in the error,
// which makes the message name the field at fault.
TEST(StoreCatalog, RejectsMalformedProductsByName) {
    const nlohmann::json good = {{"id", "p1"},     {"type", "Consumable"}, {"title", "T"},       {"description", "D"},
                                 {"price", 0.99},  {"currency", "USD"},    {"priceText", "$0.99"}};
    // A braced pair that begins with a string becomes a JSON object here. Callers pass an explicit
    // array, because braces around a single value would not reliably make a list of one.
    auto catalogOf = [](const nlohmann::json& products) { return nlohmann::json{{"products", products}}.dump(); };
    auto with = [&](const std::string& key, const nlohmann::json& value) {
        nlohmann::json entry = good;
        // A null value means the key is removed, which is how the missing title is made.
        if (value.is_null()) entry.erase(key); else entry[key] = value;
        return catalogOf(nlohmann::json::array({entry}));
    };
    ASSERT_TRUE(platform::ParseStoreCatalog(catalogOf(nlohmann::json::array({good}))));
    const std::pair<std::string, std::string> faults[] = {
        {with("type", "Gem"), "type"},
        {with("price", -1), "price"},
        {with("price", "1"), "price"},
        {with("currency", "usd"), "currency"},
        {with("title", nullptr), "title"},
        {with("id", ""), "id"},
        {catalogOf(nlohmann::json::array({good, good})), "twice"},
        {"{\"products\": {}}", "products"},
        {"[]", "products"},
        {"{\"products\": [", "JSON"},
    };
    for (const auto& [json, named] : faults) {
        auto result = platform::ParseStoreCatalog(json);
        EXPECT_FALSE(result) << json;
        EXPECT_NE(result.error.find(named), std::string::npos) << result.error;
    }
}

}  // namespace
