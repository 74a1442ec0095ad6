/*
 * Reads the store's product list from JSON and checks each entry before adding it, so the result
 * is either the complete list in file order or a single error. The loader caps the file size,
 * passes the text to the parser and puts the path in front of a parse error. Error texts number
 * the entries from 0.
 */
#include "platform/services/store_catalog.h"

#include "platform/atomic_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace platform {

namespace {
constexpr std::size_t kMaxCatalogBytes = 1u << 20;

using Catalog = Result<std::vector<Product>>;

// Accepts "USD" but not "usd" or "US". The cast is needed because std::isupper is undefined for
// negative char values.
bool IsCurrencyCode(const std::string& code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}
}  // namespace

Catalog ParseStoreCatalog(std::string_view json) {
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) return Catalog::Failure("not valid JSON");
    // The order matters: on a non-const object, operator[] would insert a null for a missing key,
    // so contains comes first.
    if (!root.is_object() || !root.contains("products") || !root["products"].is_array())
        return Catalog::Failure("expected an object with a \"products\" array");
    std::vector<Product> products;
    std::set<std::string> ids;
    int row = 0;
    for (const nlohmann::json& entry : root["products"]) {
        const std::string where = "product " + std::to_string(row++);
        if (!entry.is_object()) return Catalog::Failure(where + " is not an object");
        // Gives no value for an absent key and for a wrong type alike. The loop below tests all
        // six keys with it, which is what makes the later dereferences valid. An empty title still
        // passes.
        auto text = [&](const char* key) -> std::optional<std::string> {
            if (!entry.contains(key) || !entry[key].is_string()) return std::nullopt;
            return entry[key].get<std::string>();
        };
        for (const char* key : {"id", "type", "title", "description", "currency", "priceText"})
            if (!text(key)) return Catalog::Failure(where + ": \"" + key + "\" is missing or not a text");
        Product product;
        product.id = *text("id");
        // insert reports false when the id is already in the set, so one repeated id fails the
        // whole catalog.
        if (product.id.empty() || !ids.insert(product.id).second)
            return Catalog::Failure(where + ": the id is empty or used twice");
        std::optional<ProductType> type = engine::EnumTryParse<ProductType>(*text("type"));
        if (!type) return Catalog::Failure(where + ": \"type\" is not Consumable, NonConsumable or Subscription");
        product.type = *type;
        // The type is tested first because get<double> throws on a value that is not a number.
        if (!entry.contains("price") || !entry["price"].is_number() || !std::isfinite(entry["price"].get<double>()) ||
            entry["price"].get<double>() < 0)
            return Catalog::Failure(where + ": \"price\" is not a number of 0 or more");
        if (!IsCurrencyCode(*text("currency"))) return Catalog::Failure(where + ": \"currency\" is not a three-letter code");
        product.metadata = ProductMetadata{*text("priceText"), *text("title"), *text("description"), *text("currency"),
                                           entry["price"].get<double>()};
        product.availableToPurchase = true;
        products.push_back(std::move(product));
    }
    return Catalog::Success(std::move(products));
}

Catalog LoadStoreCatalog(const std::filesystem::path& path) {
    Result<std::string> text = ReadFileCapped(path, kMaxCatalogBytes);
    if (!text) return Catalog::Failure(text.error);
    Catalog catalog = ParseStoreCatalog(*text.value);
    if (!catalog) catalog.error = path.string() + ": " + catalog.error;
    return catalog;
}

}  // namespace platform
