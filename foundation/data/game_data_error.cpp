/*
 * Builds the one-line message of a data error and keeps its parts for the accessors.
 */
#include "foundation/data/game_data_error.h"

namespace game {

namespace {
std::string Describe(const std::string& source, const std::string& section, int row, const std::string& key,
                     const std::string& problem) {
    // Parts that are empty, or a row equal to kNoRow, are left out: "Data/data", "weapons", 3,
    // "hp", "missing" gives Data/data: section "weapons", row 3, key "hp": missing.
    std::string where = source;
    if (!section.empty()) where += ": section \"" + section + "\"";
    if (row != GameDataError::kNoRow) where += ", row " + std::to_string(row);
    if (!key.empty()) where += ", key \"" + key + "\"";
    return where + ": " + problem;
}
}  // namespace

// The base class is initialised before the members, so Describe reads the strings before they are
// moved from.
GameDataError::GameDataError(std::string source, std::string section, int row, std::string key,
                             const std::string& problem)
    : std::runtime_error(Describe(source, section, row, key, problem)),
      source_(std::move(source)),
      section_(std::move(section)),
      row_(row),
      key_(std::move(key)) {}

}  // namespace game
