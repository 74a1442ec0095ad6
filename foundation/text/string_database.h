// Every visible text of the game by key, in the UI language, from the game-data file's
// "languageData" rows.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/text/string_table.h"

namespace game {

class StringDatabase {
public:
    static constexpr std::string_view NOT_FOUND_STRING = StringTable::NOT_FOUND_STRING;

    // The UI language the table is built in: the app-wide state's language (English outside a
    // running world). Tests may point it elsewhere.
    static std::function<LanguageType()> uiLanguage;

    // Builds from the parsed game-data document; returns true. Throws GameDataError when
    // "languageData" is missing or a row has neither its key nor an English text.
    static bool Initialize(const nlohmann::json& data, LanguageType language);
    static bool Initialize(const nlohmann::json& data);  // in uiLanguage()
    static bool Initialize();  // reads "Data/data" itself

    static std::string GetString(std::string_view strKey);
    static std::string GetStringOrOrgString(std::string_view strKey);

    // Null until the first Initialize.
    static const StringTable::Texts* languages() { return table.texts(); }

private:
    static StringTable table;
};

}  // namespace game
