// The one folder the game writes to: preferences, clock, service state, logs, caches.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// Reads the process environment; an empty variable counts as unset.
std::optional<std::string> ProcessEnvironment(const char* name);

// Creates `folder` and its missing parents with mode 0700; folders that exist keep their mode.
// Throws std::filesystem::filesystem_error.
void CreatePrivateFolders(const std::filesystem::path& folder);

class DataFolder {
public:
    // `overrideDir` (the program's --data-dir) if set, else $BARRICADE_HOME, else
    // $XDG_DATA_HOME/barricade, else $HOME/.local/share/barricade. Throws std::runtime_error when
    // none of them can be formed.
    static std::filesystem::path Resolve(const std::string& overrideDir,
                                         const EnvironmentLookup& env = ProcessEnvironment);

    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // The path of `relative` inside the folder, with its parent folders created.
    std::filesystem::path File(std::string_view relative) const;

private:
    std::filesystem::path root_;
};

}  // namespace platform
