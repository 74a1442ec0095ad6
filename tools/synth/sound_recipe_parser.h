// tools/synth/sound_recipe_parser.h: turns resources/Sound/sounds.json into clips to render.
#pragma once

#include "tools/synth/sound_clip.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

namespace tools {

// The file is {"clips": {name: recipe, ...}}. Throws RecipeError naming the clip and key of the first
// fault, RecipeFileError when the file itself cannot be read.
std::vector<SoundClip> ParseSoundRecipes(const nlohmann::json& root);
std::vector<SoundClip> LoadSoundRecipes(const std::filesystem::path& path);

}  // namespace tools
