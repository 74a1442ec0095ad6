// tools/synth/recipe/plain_name.h: recipe names become file names, so they are held to letters, digits
// and underscores: nothing in a recipe can point a write outside the output folder.
#pragma once

#include <string_view>

namespace tools {

inline bool IsPlainName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_') {
            return false;
        }
    }
    return true;
}

}  // namespace tools
