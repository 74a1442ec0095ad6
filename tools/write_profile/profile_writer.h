// Changes fields of the stored local profile: loads it (or starts a new one) through the game's
// profile store, sets each "name=value" (value in JSON: 100, true, "KR", [0, 1]) on its serial
// form, and stores it again. Unknown fields and values of the wrong kind are refused before
// anything is stored.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::tools {

struct ProfileEdit {
    std::string field;
    nlohmann::json value;
};

// "gold=500" -> {gold, 500}; a value that is not JSON is taken as a string ("countryCode=KR").
// Throws std::invalid_argument for text without "=" or an empty name.
ProfileEdit ParseProfileEdit(const std::string& text);

// The game data must be loaded (the profile sizes its per-stage arrays by it) and the settings
// store initialised. Throws std::invalid_argument naming the field for an unknown field or a
// value the profile cannot hold; the stored profile is then left as it was.
nlohmann::json WriteProfile(const std::vector<ProfileEdit>& edits);

}  // namespace game::tools
