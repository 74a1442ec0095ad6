/*
 * Runs the store's two conversations, becoming ready and selling a product, and reports each
 * result through the listener given to Initialize. The catalogue is loaded only once the context
 * has answered Success, and until then purchases are refused. One purchase can be pending at a
 * time: InitiatePurchase sets a flag, and the answer clears it and leads to completion, deferral
 * or failure. A completed purchase gets a transaction id and a line in the purchase log before the
 * listener hears of it.
 */
#include "platform/services/local_store.h"

#include "engine/core/log.h"
#include "platform/append_file.h"
#include "platform/services/store_catalog.h"

#include <chrono>
#include <fstream>

namespace platform {

LocalStore::LocalStore(ServiceContext& context, std::filesystem::path catalogPath)
    : context_(context), catalogPath_(std::move(catalogPath)) {}

void LocalStore::Initialize(StoreListener listener) {
    context_.Record("store", "Initialize");
    listener_ = std::move(listener);
    context_.Ask({ServiceDecision::StoreInitialize, ""}, [this](const ServiceAnswer& answer) {
        if (answer.kind != AnswerKind::Success) {
            initialized_ = false;
            // The answer's text may name one of the enum's reasons; text that names none counts as
            // PurchasingUnavailable.
            auto reason = engine::EnumTryParse<InitializationFailureReason>(answer.text);
            if (listener_.initializeFailed)
                listener_.initializeFailed(reason.value_or(InitializationFailureReason::PurchasingUnavailable));
            return;
        }
        Result<std::vector<Product>> catalog = LoadStoreCatalog(catalogPath_);
        if (!catalog) {
            engine::Log::Error("store: the product catalogue is unusable: " + catalog.error);
            initialized_ = false;
            if (listener_.initializeFailed) listener_.initializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // The products are in place before the flag is set and the listener runs, so its handler
        // can look them up or start a purchase at once.
        products_ = std::move(*catalog.value);
        initialized_ = true;
        if (listener_.initialized) listener_.initialized();
    });
}

std::optional<Product> LocalStore::FindProduct(const std::string& productId) const {
    for (const Product& product : products_)
        if (product.id == productId) return product;
    return std::nullopt;
}

PurchaseFailureReason LocalStore::ReasonOf(const ServiceAnswer& answer) {
    switch (answer.kind) {
        case AnswerKind::Cancel: return PurchaseFailureReason::UserCancelled;
        case AnswerKind::Offline: return PurchaseFailureReason::PurchasingUnavailable;
        default: break;
    }
    // A failure names its reason; a cancel is only ever the player's own.
    auto reason = engine::EnumTryParse<PurchaseFailureReason>(answer.text);
    // Text that names no known reason, or that claims UserCancelled, becomes Unknown; only
    // AnswerKind::Cancel may report a cancel.
    if (!reason || *reason == PurchaseFailureReason::UserCancelled) return PurchaseFailureReason::Unknown;
    return *reason;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
    context_.Record("store", "InitiatePurchase", productId);
    std::optional<Product> product = FindProduct(productId);
    // An id outside the catalogue still needs a Product for the failure report, so a bare one is
    // built around the id.
    Product asked = product.value_or(Product{productId, ProductType::Consumable, std::nullopt, false, ""});
    // Refusals are queued, so the listener is not called from inside InitiatePurchase.
    auto failNow = [this, asked](PurchaseFailureReason reason) {
        context_.Later([this, asked, reason] { Fail(asked, reason); });
    };
    if (!initialized_) return failNow(PurchaseFailureReason::PurchasingUnavailable);
    if (!product) return failNow(PurchaseFailureReason::ProductUnavailable);
    if (purchasePending_) return failNow(PurchaseFailureReason::ExistingPurchasePending);
    // Until an answer arrives, every further request for a catalogue product ends as
    // ExistingPurchasePending.
    purchasePending_ = true;
    std::string description;
    if (product->metadata) description = product->metadata->localizedTitle + " " + product->metadata->localizedPriceString;
    context_.Ask({ServiceDecision::StorePurchase, productId, description}, [this, asked](const ServiceAnswer& answer) {
        // Cleared before any listener runs, so a handler can start the next purchase straight
        // away.
        purchasePending_ = false;
        if (answer.kind == AnswerKind::Success) {
            Complete(asked.id);
        } else if (answer.kind == AnswerKind::Deferred) {
            // A deferred purchase is neither completed nor failed here: it gets no transaction id
            // and no log line.
            if (listener_.purchaseDeferred) listener_.purchaseDeferred(asked);
        } else {
            Fail(asked, ReasonOf(answer));
        }
    });
}

void LocalStore::Complete(const std::string& productId) {
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The counter keeps ids apart within one millisecond: at 1700000000000 the first two purchases
    // of a run get "local-1700000000000-1" and "local-1700000000000-2".
    std::string transaction = "local-" + std::to_string(now) + "-" + std::to_string(++transactions_);
    for (Product& product : products_) {
        if (product.id != productId) continue;
        // The id goes into the stored product itself, so Products() and FindProduct show the
        // latest purchase's id afterwards.
        product.transactionId = transaction;
        AppendFile log(context_.StatePath("purchases.jsonl"));
        if (!log.Append(
                nlohmann::json{{"utcMilliseconds", now}, {"productId", productId}, {"transactionId", transaction}}.dump() +
                "\n"))
            engine::Log::Error("store: cannot record the purchase in purchases.jsonl");
        // This runs even when the log line could not be written; that failure is only reported in
        // the engine's log.
        if (listener_.purchaseComplete) listener_.purchaseComplete(product);
        return;
    }
}

void LocalStore::Fail(const Product& product, PurchaseFailureReason reason) {
    if (listener_.purchaseFailed) listener_.purchaseFailed(product, reason);
}

}  // namespace platform
