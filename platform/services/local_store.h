// A store that sells the catalogue of resources/Services/store.json; the decider says how each
// purchase ends. Completed purchases are appended to services/purchases.jsonl.
#pragma once

#include "platform/services/service_context.h"
#include "platform/services/store.h"

namespace platform {

class LocalStore : public Store {
public:
    LocalStore(ServiceContext& context, std::filesystem::path catalogPath);

    void Initialize(StoreListener listener) override;
    bool IsInitialized() const override { return initialized_; }
    const std::vector<Product>& Products() const override { return products_; }
    std::optional<Product> FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;

private:
    void Complete(const std::string& productId);
    void Fail(const Product& product, PurchaseFailureReason reason);
    static PurchaseFailureReason ReasonOf(const ServiceAnswer& answer);

    ServiceContext& context_;
    std::filesystem::path catalogPath_;
    StoreListener listener_;
    std::vector<Product> products_;
    bool initialized_ = false;
    bool purchasePending_ = false;
    int transactions_ = 0;
};

}  // namespace platform
