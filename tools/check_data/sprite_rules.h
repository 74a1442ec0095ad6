// Every sprite name the data implies, checked against the UI atlas.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/data/game_data_base.h"
#include "foundation/text/country_code_database.h"
#include "tools/check_data/failure_list.h"

namespace game::check {

// Sprite name -> where the data names it (first place only).
std::map<std::string, std::string> ImpliedSprites(const GameDataBase& data,
                                                  const std::vector<CountryCodeData>& countries);

// Adds a failure for each implied sprite the atlas ("sprites" object keyed by name) lacks.
void CheckSprites(const std::map<std::string, std::string>& implied, const nlohmann::json& atlas,
                  FailureList& failures);

}  // namespace game::check
