// The build's check of the data files: loads the game data strictly with the game's own loader
// and holds it to the rules the rest of the game relies on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::check {

// The texts of the files under test; the optional ones are checked only when present.
struct DataFiles {
    std::string data;                       // Data/data.json
    std::optional<std::string> localString; // Data/localString.json
    std::optional<std::string> countries;   // Data/iso3166-1.json
    std::optional<std::string> atlas;       // Graphics/atlas.json
    // Whether a resource the data names exists; without it those names are not checked.
    std::function<bool(std::string_view path, std::string_view extension)> resourceExists;
};

struct CheckReport {
    std::vector<std::string> failures;  // each names the section, row and key at fault
    std::vector<std::string> notes;     // what was checked or skipped

    bool Passed() const { return failures.empty(); }
};

CheckReport CheckDataFiles(const DataFiles& files);

// Reads the files from a resources folder; the data file must exist.
std::optional<DataFiles> ReadDataFiles(const std::string& resourcesRoot, std::string& error);

}  // namespace game::check
