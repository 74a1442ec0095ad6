// Files replaced whole, so that a crash at any moment leaves either the old or the new content.
#pragma once

#include "platform/result.h"

#include <filesystem>
#include <string_view>

namespace platform {

// Writes a temporary file beside `path`, flushes it to disk, renames it over `path` and flushes the
// folder. With `keepBackup` the replaced file stays as `path` + ".bak".
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view content, bool keepBackup = false);

// Writes all of `content` to an open file, through interrupted and partial writes; false on error.
bool WriteAll(int fd, std::string_view content);

// The whole file, or an error when it is missing, unreadable or larger than `maxBytes`.
Result<std::string> ReadFileCapped(const std::filesystem::path& path, std::size_t maxBytes);

// Renames a file that could not be used to `path` + ".bad-<UTC time>" so that nothing is lost and
// the next start does not trip over it; returns the new name (empty when the rename failed).
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace platform
