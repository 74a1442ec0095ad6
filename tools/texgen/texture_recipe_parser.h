// tools/texgen/texture_recipe_parser.h: turns resources/Graphics/textures.json into textures to paint.
#pragma once

#include "tools/texgen/texture_recipe.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

namespace tools {

// The file is {"textures": {path: recipe, ...}}. Throws RecipeError naming the texture and key of the
// first fault, RecipeFileError when the file itself cannot be read.
std::vector<TextureRecipe> ParseTextureRecipes(const nlohmann::json& root);
std::vector<TextureRecipe> LoadTextureRecipes(const std::filesystem::path& path);

}  // namespace tools
