// The few texts the start-up scene shows before the game-data file is read, from
// "Data/localString".
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/text/string_table.h"

namespace game {

class LocalStringDatabase {
public:
    static constexpr std::string_view NOT_FOUND_STRING = StringTable::NOT_FOUND_STRING;

    // Reads "Data/localString" and builds its "locallanguageData" rows in `langType`; returns
    // true. Throws when the resource is missing, is no JSON, or breaks the row layout.
    static bool Initialize(LanguageType langType);
    static bool Initialize(const nlohmann::json& document, LanguageType langType);

    static std::string GetString(std::string_view strKey);
    static std::string GetStringOrOrgString(std::string_view strKey);

    static const StringTable::Texts* languages() { return table.texts(); }

private:
    static StringTable table;
};

}  // namespace game
