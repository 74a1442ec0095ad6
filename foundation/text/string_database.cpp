/*
 * Fills one static string table from the game-data document and answers lookups from it. The
 * Initialize overloads run into one another: the one without arguments loads and parses the
 * resource, the next picks the language, and the last finds the rows and builds. A lookup made
 * before any build gives the not-found text instead of failing.
 */
#include "foundation/text/string_database.h"

#include <stdexcept>

#include "engine/core/world.h"
#include "foundation/data/data_row.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"

namespace game {

namespace {
constexpr std::string_view kDataPath = "Data/data";
constexpr std::string_view kSection = "languageData";
}  // namespace

// The app-wide state exists only in a running world; a table built outside one is English.
std::function<LanguageType()> StringDatabase::uiLanguage = [] {
    return engine::World::Current() ? GameManager::Instance()->defalutLanguage : LanguageType::English;
};
StringTable StringDatabase::table;

bool StringDatabase::Initialize(const nlohmann::json& data, LanguageType language) {
    // A document that is no object takes the end iterator as well, so a wrong root and an absent
    // section end in the same error.
    auto rows = data.is_object() ? data.find(kSection) : data.end();
    if (rows == data.end())
        throw GameDataError(std::string(kDataPath), std::string(kSection), GameDataError::kNoRow, "", "section missing");
    table.Build(*rows, language, kDataPath, kSection);
    return true;
}

bool StringDatabase::Initialize(const nlohmann::json& data) {
    return Initialize(data, uiLanguage());
}

bool StringDatabase::Initialize() {
    const engine::TextAsset* text = Common::ResourceLoad<engine::TextAsset>(kDataPath, FileType::json);
    if (!text) throw std::runtime_error("resource \"" + std::string(kDataPath) + "\" not found or unreadable");
    return Initialize(ParseDataText(text->text(), kDataPath));
}

std::string StringDatabase::GetString(std::string_view strKey) {
    return table.GetString(strKey);
}

std::string StringDatabase::GetStringOrOrgString(std::string_view strKey) {
    return table.GetStringOrOrgString(strKey);
}

}  // namespace game
