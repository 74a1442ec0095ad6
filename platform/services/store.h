// In-app purchasing: the store's products with their localized data, and purchases by product id.
// Every report arrives on the main thread.
#pragma once

#include "engine/core/enum_names.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

ENGINE_ENUM(ProductType, Consumable, NonConsumable, Subscription)
ENGINE_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)
ENGINE_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
            SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)

struct ProductMetadata {
    std::string localizedPriceString;  // as the store formats it, "$0.99"
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;       // "USD"
    double localizedPrice = 0;
};

struct Product {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::optional<ProductMetadata> metadata;  // the localized data, once the store is ready
    bool availableToPurchase = false;
    std::string transactionId;  // of the last completed purchase
};

struct StoreListener {
    std::function<void()> initialized{};
    std::function<void(InitializationFailureReason)> initializeFailed{};
    std::function<void(const Product&)> purchaseComplete{};
    // The product is the one asked for; for an unknown id only its id is set.
    std::function<void(const Product&, PurchaseFailureReason)> purchaseFailed{};
    std::function<void(const Product&)> purchaseDeferred{};
};

class Store {
public:
    virtual ~Store() = default;

    virtual void Initialize(StoreListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const std::vector<Product>& Products() const = 0;  // in configuration order
    virtual std::optional<Product> FindProduct(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
};

}  // namespace platform
