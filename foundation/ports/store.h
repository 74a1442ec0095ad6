// The in-app store as the shops see it: its catalogue of localized prices and one purchase at a
// time, answered by exactly one of success, failure or cancel. The store manager (InAppManager,
// services/) implements it once the services work builds it; until app/ installs one, the
// default (foundation/ports/platform_store.h) buys through the platform's store stand-in itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ports/port.h"

namespace game {

struct ShopData;
struct PackageData;

// One product's localized data (InAppManager.itemDetailDatase).
struct ItemDetailData {
    std::string itemId;
    std::string itemTitle;
    std::string itemCurrency;  // ISO code, "USD"
    double itemPrice = 0;
};

// Exactly one of them runs per purchase, on the main thread.
struct PurchaseAnswers {
    std::function<void()> success;
    std::function<void()> fail;
    std::function<void()> cancel;
};

class Store {
public:
    virtual ~Store() = default;

    // InAppManager.Initialize: the store starts; a second call while it starts or once it is
    // ready does nothing.
    virtual void Initialize() = 0;
    // InAppManager.itemPrices: the store's price text of a product, once the store is ready.
    virtual std::optional<std::string> ItemPrice(const std::string& itemId) const = 0;
    // InAppManager.itemDetailDatase.
    virtual std::optional<ItemDetailData> ItemDetail(const std::string& itemId) const = 0;
    // InAppManager.StartPurchase / StartPurchasePackage: buys the row's store product. The
    // failure answer runs at once when the store is not ready, the device is offline or the
    // store does not know the product.
    virtual void StartPurchase(const ShopData& row, PurchaseAnswers answers) = 0;
    virtual void StartPurchasePackage(const PackageData& row, PurchaseAnswers answers) = 0;
};

// The platform's store stand-in (PlatformStore).
template <>
std::unique_ptr<Store> MakeDefaultPort<Store>();

}  // namespace game
