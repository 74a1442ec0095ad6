// The platform's store as the shops use it: it starts the store, keeps the localized data of every
// configured product, and answers each purchase when the store reports on that product, also
// when the report comes late (after another purchase began), so what was paid for is granted.
// The store's reports reach it through a handle that reads empty once this store is gone. The
// store manager (services/) is this store, kept for the whole run.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "foundation/ports/store.h"

namespace platform {
class Store;
struct Product;
}  // namespace platform

namespace game {

class PlatformStore : public Store {
public:
    void Initialize() override;
    std::optional<std::string> ItemPrice(const std::string& itemId) const override;
    std::optional<ItemDetailData> ItemDetail(const std::string& itemId) const override;
    void StartPurchase(const ShopData& row, PurchaseAnswers answers) override;
    void StartPurchasePackage(const PackageData& row, PurchaseAnswers answers) override;

private:
    struct State {
        const platform::Store* store = nullptr;  // the store last asked to start
        bool starting = false;
        bool ready = false;
        std::map<std::string, std::string> itemPrices;
        std::map<std::string, ItemDetailData> itemDetails;
        // Purchases waiting for their report, by product id, oldest first.
        std::map<std::string, std::deque<PurchaseAnswers>> running;
    };

    void Buy(const std::string& itemId, PurchaseAnswers answers);
    static void OnReady(State& state, const platform::Store& store);
    static void Answer(State& state, const std::string& productId, bool newest,
                       std::function<void()> PurchaseAnswers::*which);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
