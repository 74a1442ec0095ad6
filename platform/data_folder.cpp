/*
 * Chooses the data folder and creates it, with its missing parents, for the owner alone. Resolve
 * only computes a path; folders appear when a DataFolder is constructed and again in File, so a
 * caller can open the returned path for writing without preparing its parent.
 */
#include "platform/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <stdexcept>

namespace platform {

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::filesystem::path DataFolder::Resolve(const std::string& overrideDir, const EnvironmentLookup& env) {
    // Each source is made absolute, so a later change of working directory doesn't move the
    // folder.
    if (!overrideDir.empty()) return std::filesystem::absolute(overrideDir);
    if (auto home = env("BARRICADE_HOME")) return std::filesystem::absolute(*home);
    if (auto xdg = env("XDG_DATA_HOME")) return std::filesystem::absolute(*xdg) / "barricade";
    if (auto home = env("HOME")) return std::filesystem::absolute(*home) / ".local" / "share" / "barricade";
    throw std::runtime_error("no data folder: set --data-dir, BARRICADE_HOME, XDG_DATA_HOME or HOME");
}

// The profile, the device id and the log are nobody else's to read.
void CreatePrivateFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return;
    // Parents come first because mkdir makes one level; the recursion ends at an existing folder
    // or an empty path.
    CreatePrivateFolders(folder.parent_path());
    // EEXIST is accepted since another process may create the folder after the check above.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::filesystem::filesystem_error("cannot create the folder", folder,
                                                std::error_code(errno, std::generic_category()));
}

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
    CreatePrivateFolders(root_);
}

std::filesystem::path DataFolder::File(std::string_view relative) const {
    std::filesystem::path path = root_ / std::filesystem::path(relative);
    CreatePrivateFolders(path.parent_path());
    return path;
}

}  // namespace platform
