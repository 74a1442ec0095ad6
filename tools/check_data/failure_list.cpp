/*
 * Joins section, row, key and problem into one line, where kNoRow (-1) drops the row part, so row
 * 0 is still printed, and an empty key drops the key part.
 */
#include "tools/check_data/failure_list.h"

namespace game::check {

void FailureList::Add(std::string_view section, int row, std::string_view key, std::string_view problem) {
    std::string text(section);
    if (row != kNoRow) text += " row " + std::to_string(row);
    if (!key.empty()) text += " key \"" + std::string(key) + "\"";
    text += ": ";
    text += problem;
    failures_.push_back(std::move(text));
}

}  // namespace game::check
