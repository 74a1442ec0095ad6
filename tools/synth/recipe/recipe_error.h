// tools/synth/recipe/recipe_error.h: a fault in a recipe file, naming the entry and the key at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace tools {

class RecipeError : public std::runtime_error {
public:
    // entryKind is what the file lists ("clip", "texture"); key is a path such as "voices[2].wave".
    RecipeError(const std::string& entryKind, std::string entry, std::string key, const std::string& problem)
        : std::runtime_error(entryKind + " \"" + entry + "\", key \"" + key + "\": " + problem),
          entry_(std::move(entry)), key_(std::move(key)) {}

    const std::string& Entry() const { return entry_; }
    const std::string& Key() const { return key_; }

private:
    std::string entry_;
    std::string key_;
};

}  // namespace tools
