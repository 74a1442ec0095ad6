// Rules on string rows: every row has a key and a text in each of the sixteen languages.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/check_data/failure_list.h"

namespace game::check {

// Checks the rows of `section` and returns the keys found.
std::set<std::string> CheckStringRows(const nlohmann::json& rows, std::string_view section, FailureList& failures);

}  // namespace game::check
