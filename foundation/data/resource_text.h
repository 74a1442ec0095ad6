// Text resources by path without extension ("Data/data" reads <root>/Data/data.json), until the
// engine's resource loader takes this over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The text of the resource, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadResourceText(std::string_view path);

// The folder resources are read from; starts at the build's resources folder.
void SetResourceRoot(std::string root);
const std::string& ResourceRoot();

}  // namespace game
