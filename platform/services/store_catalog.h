// The store's products and their localized data, read from resources/Services/store.json:
//   {"products": [{"id", "type", "title", "description", "price", "currency", "priceText"}]}
#pragma once

#include "platform/result.h"
#include "platform/services/store.h"

#include <filesystem>
#include <string_view>

namespace platform {

// Every product must have a unique non-empty id, a known type, a title, a price of 0 or more, a
// three-letter currency code and a price text; the first fault is named in the error.
Result<std::vector<Product>> ParseStoreCatalog(std::string_view json);
Result<std::vector<Product>> LoadStoreCatalog(const std::filesystem::path& path);

}  // namespace platform
