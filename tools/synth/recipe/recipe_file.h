// tools/synth/recipe/recipe_file.h: reads a recipe file as JSON, refusing duplicate keys (a second
// entry of the same name would otherwise silently replace the first).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tools {

class RecipeFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::json ParseRecipeText(const std::string& text, const std::string& fileName);
nlohmann::json LoadRecipeFile(const std::filesystem::path& path);

}  // namespace tools
