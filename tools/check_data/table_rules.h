// Integrity rules on the loaded game-data tables: keys, references between tables, and the
// ranges the battle, the lobby and the shops assume.
#pragma once

#include <set>
#include <string>

#include "foundation/data/game_data_base.h"
#include "tools/check_data/failure_list.h"

namespace game::check {

// `stringKeys` are the keys of the "languageData" rows, for the price texts the shops show.
void CheckTables(const GameDataBase& data, const std::set<std::string>& stringKeys, FailureList& failures);

}  // namespace game::check
