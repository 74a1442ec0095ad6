/*
 * Builds the string table for one language from a JSON resource and answers lookups from it. The
 * language is given at load time, while the lookups take only a key, so Initialize() must come
 * first.
 */
#include "foundation/text/local_string_database.h"

#include <stdexcept>

#include "foundation/data/data_row.h"
#include "foundation/startup/common.h"

namespace game {

namespace {
constexpr std::string_view kPath = "Data/localString";
constexpr std::string_view kSection = "locallanguageData";
}  // namespace

StringTable LocalStringDatabase::table;

bool LocalStringDatabase::Initialize(LanguageType langType) {
    const engine::TextAsset* text = Common::ResourceLoad<engine::TextAsset>(kPath, FileType::json);
    if (!text) throw std::runtime_error("resource \"" + std::string(kPath) + "\" not found or unreadable");
    return Initialize(ParseDataText(text->text(), kPath), langType);
}

bool LocalStringDatabase::Initialize(const nlohmann::json& document, LanguageType langType) {
    // A document that is not an object is treated like one without the section: both leave the end
    // iterator and throw the same error.
    auto rows = document.is_object() ? document.find(kSection) : document.end();
    if (rows == document.end())
        throw GameDataError(std::string(kPath), std::string(kSection), GameDataError::kNoRow, "", "section missing");
    // Reached only once the section is found, so a missing one leaves the table as it was.
    table.Build(*rows, langType, kPath, kSection);
    return true;
}

std::string LocalStringDatabase::GetString(std::string_view strKey) {
    return table.GetString(strKey);
}

std::string LocalStringDatabase::GetStringOrOrgString(std::string_view strKey) {
    return table.GetStringOrOrgString(strKey);
}

}  // namespace game
