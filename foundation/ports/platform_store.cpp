/*
 * Runs purchases against the platform's store. Initialize hands the store a listener; its ready
 * report fills the price and detail tables, and its purchase reports go to Answer. Buy queues the
 * caller's answers under the product id before asking the store, and Answer later takes one set
 * from that queue and runs a single callback. All of this works on one shared State, which the
 * listener holds only weakly.
 */
#include "foundation/ports/platform_store.h"

#include "foundation/data/shop_data.h"
#include "engine/core/log.h"
#include "platform/platform.h"

namespace game {

// Store has pure virtual calls, so the general template, which constructs the interface itself,
// could not compile for it.
template <>
std::unique_ptr<Store> MakeDefaultPort<Store>() {
    return std::make_unique<PlatformStore>();
}

void PlatformStore::Initialize() {
    platform::Store& store = platform::Current().Store();
    // Only the same store, starting or ready, is left alone. After a failed start both flags are
    // false, so another call tries again.
    if (state_->store == &store && (state_->ready || state_->starting)) return;
    state_->store = &store;
    state_->ready = false;
    // Set before the store is started, so that a report arriving inside that call is not
    // overwritten afterwards.
    state_->starting = true;
    std::weak_ptr<State> handle = state_;
    platform::StoreListener listener;
    listener.initialized = [handle, started = &store] {
        if (auto state = handle.lock()) OnReady(*state, *started);
    };
    listener.initializeFailed = [handle](platform::InitializationFailureReason) {
        if (auto state = handle.lock()) state->starting = state->ready = false;
    };
    listener.purchaseComplete = [handle](const platform::Product& product) {
        if (auto state = handle.lock()) Answer(*state, product.id, false, &PurchaseAnswers::success);
    };
    listener.purchaseFailed = [handle](const platform::Product& product, platform::PurchaseFailureReason reason) {
        auto state = handle.lock();
        if (!state) return;
        // A purchase refused because one is still pending is the one just asked for.
        const bool newest = reason == platform::PurchaseFailureReason::ExistingPurchasePending;
        // Reports match by product id, oldest first. With A and B both waiting on one product, a
        // pending refusal takes B from the back and leaves A for its own report.
        Answer(*state, product.id, newest,
               reason == platform::PurchaseFailureReason::UserCancelled ? &PurchaseAnswers::cancel
                                                                         : &PurchaseAnswers::fail);
    };
    store.Initialize(std::move(listener));
}

void PlatformStore::OnReady(State& state, const platform::Store& store) {
    state.starting = false;
    state.ready = true;
    for (const platform::Product& product : store.Products()) {
        // A product without localized data leaves the store unusable until it starts again.
        if (!product.metadata) {
            // With starting already false as well, a later Initialize gets past its guard and
            // starts the store again.
            state.ready = false;
            return;
        }
        state.itemPrices.try_emplace(product.id, product.metadata->localizedPriceString);
        state.itemDetails.try_emplace(product.id, ItemDetailData{product.id, product.metadata->localizedTitle,
                                                                 product.metadata->isoCurrencyCode,
                                                                 product.metadata->localizedPrice});
    }
}

std::optional<std::string> PlatformStore::ItemPrice(const std::string& itemId) const {
    auto found = state_->itemPrices.find(itemId);
    if (found == state_->itemPrices.end()) return std::nullopt;
    return found->second;
}

std::optional<ItemDetailData> PlatformStore::ItemDetail(const std::string& itemId) const {
    auto found = state_->itemDetails.find(itemId);
    if (found == state_->itemDetails.end()) return std::nullopt;
    return found->second;
}

void PlatformStore::StartPurchase(const ShopData& row, PurchaseAnswers answers) { Buy(row.itemId, std::move(answers)); }

void PlatformStore::StartPurchasePackage(const PackageData& row, PurchaseAnswers answers) {
    Buy(row.itemId, std::move(answers));
}

void PlatformStore::Buy(const std::string& itemId, PurchaseAnswers answers) {
    platform::Platform& device = platform::Current();
    platform::Store& store = device.Store();
    // Readiness counts only for the store it was reported by; if the platform now offers another
    // one, Initialize has to run first.
    const bool ready = state_->ready && state_->store == &store && store.IsInitialized();
    if (!ready || !device.Network().IsReachable() || !store.FindProduct(itemId)) {
        if (answers.fail) answers.fail();
        return;
    }
    // Queued before the request, because a report raised during InitiatePurchase would otherwise
    // find nothing waiting and be dropped.
    state_->running[itemId].push_back(std::move(answers));
    store.InitiatePurchase(itemId);
}

void PlatformStore::Answer(State& state, const std::string& productId, bool newest,
                           std::function<void()> PurchaseAnswers::*which) {
    auto waiting = state.running.find(productId);
    if (waiting == state.running.end()) {
        engine::Log::Error("store: a report on \"" + productId + "\" that no purchase waits for");
        return;
    }
    std::deque<PurchaseAnswers>& queue = waiting->second;
    // The answers leave the queue, and an empty queue leaves the map, before the callback runs, so
    // a callback may start another purchase of the same product.
    PurchaseAnswers answers = std::move(newest ? queue.back() : queue.front());
    if (newest) queue.pop_back();
    else queue.pop_front();
    if (queue.empty()) state.running.erase(waiting);
    if (answers.*which) (answers.*which)();
}

}  // namespace game
