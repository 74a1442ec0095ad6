/*
 * Reads whole JSON text files below a root folder that is shared by the process and can be
 * replaced at run time.
 */
#include "foundation/data/resource_text.h"

#include <fstream>
#include <sstream>

namespace game {

namespace {
// A function-local static is built on first use, so other static initialisers can call this in any
// order.
std::string& Root() {
    static std::string root = BARRICADE_DEFAULT_RESOURCES;
    return root;
}
}  // namespace

void SetResourceRoot(std::string root) {
    Root() = std::move(root);
}

const std::string& ResourceRoot() {
    return Root();
}

std::optional<std::string> ReadResourceText(std::string_view path) {
    std::ifstream file(Root() + "/" + std::string(path) + ".json", std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail state on text, not on file, so the result is an empty string
    // rather than nullopt.
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

}  // namespace game
