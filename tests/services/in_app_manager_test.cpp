#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/data/shop_data.h"
#include "services/in_app_manager.h"
#include "tests/services/services_world.h"

namespace game {
namespace {

using platform::ServiceAnswer;
using platform::ServiceDecision;

class StoreTest : public testing::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        store().Initialize();
        Step(2);
        ASSERT_TRUE(store().ItemPrice(kDia60).has_value());
    }
    InAppManager& store() { return *InAppManager::Instance(); }
    // Which answers ran, in order, named after the purchase.
    PurchaseAnswers Recording(const std::string& name) {
        return {[this, name] { answers.push_back(name + " success"); },
                [this, name] { answers.push_back(name + " fail"); },
                [this, name] { answers.push_back(name + " cancel"); }};
    }
    static ShopData Pack(std::string itemId) {
        ShopData row;
        row.itemId = std::move(itemId);
        return row;
    }
    static PackageData Bundle(std::string itemId) {
        PackageData row;
        row.itemId = std::move(itemId);
        return row;
    }

    static constexpr const char* kDia60 = "barricade.dia.60";
    static constexpr const char* kStarter = "barricade.package.starter";
    std::vector<std::string> answers;
};

TEST_F(StoreTest, AReportAnswersThePurchaseOfItsOwnProductAlsoWhenAnotherBeganMeanwhile) {
    // The store takes one purchase at a time: the bundle asked for while the pack is pending is
    // refused, and the pack's report that comes after it still grants the pack.
    store().StartPurchase(Pack(kDia60), Recording("pack"));
    store().StartPurchasePackage(Bundle(kStarter), Recording("bundle"));
    Step(5);
    EXPECT_THAT(answers, ::testing::UnorderedElementsAre("bundle fail", "pack success"));

    answers.clear();
    Queue(ServiceDecision::StorePurchase, ServiceAnswer::Cancelled());
    store().StartPurchase(Pack(kDia60), Recording("first"));
    store().StartPurchase(Pack(kDia60), Recording("again"));  // the same product twice
    Step(5);
    EXPECT_THAT(answers, ::testing::UnorderedElementsAre("again fail", "first cancel"));
}

TEST_F(StoreTest, TheStoreOutlivesTheSceneSoALateReportStillGrants) {
    Queue(ServiceDecision::StorePurchase, ServiceAnswer::Succeed());
    store().StartPurchasePackage(Bundle(kStarter), Recording("bundle"));
    LoadSceneFromText("Next", R"({"name": "Next"})");
    Step(5);
    EXPECT_EQ(answers, std::vector<std::string>{"bundle success"});
}

}  // namespace
}  // namespace game
