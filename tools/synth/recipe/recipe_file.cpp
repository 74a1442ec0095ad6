/*
 * Loads recipe text into a JSON tree and turns read, syntax and duplicate-key faults into
 * RecipeFileError with the file's name in front. LoadRecipeFile reads the bytes and passes them to
 * ParseRecipeText, which watches the keys while the library parses.
 */
#include "tools/synth/recipe/recipe_file.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace tools {

nlohmann::json ParseRecipeText(const std::string& text, const std::string& fileName) {
    using Event = nlohmann::json::parse_event_t;
    // One set of keys for each object still open, innermost last, so the same key may appear in
    // two different objects.
    std::vector<std::set<std::string>> keysPerObject;
    std::string duplicate;
    auto guard = [&](int, Event event, nlohmann::json& parsed) {
        if (event == Event::object_start) {
            keysPerObject.emplace_back();
        } else if (event == Event::object_end) {
            keysPerObject.pop_back();
        } else if (event == Event::key && duplicate.empty() && !keysPerObject.empty()) {
            auto key = parsed.get<std::string>();
            // Only the first duplicate is kept. It is reported after parsing, so a syntax error
            // takes precedence.
            if (!keysPerObject.back().insert(key).second) {
                duplicate = key;
            }
        }
        // Returning false would drop the value from the tree; this callback only observes.
        return true;
    };
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text, guard);
    } catch (const nlohmann::json::parse_error& error) {
        throw RecipeFileError(fileName + ": not valid JSON: " + error.what());
    }
    if (!duplicate.empty()) {
        throw RecipeFileError(fileName + ": duplicate key \"" + duplicate + "\"");
    }
    return root;
}

nlohmann::json LoadRecipeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw RecipeFileError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecipeText(text.str(), path.string());
}

}  // namespace tools
