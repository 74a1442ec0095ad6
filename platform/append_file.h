// A log file that only grows (log.txt, the analytics and purchase logs). It is opened so that a
// link planted in its place is refused rather than written through, and only the player can read it.
#pragma once

#include "platform/result.h"

#include <filesystem>
#include <string_view>

namespace platform {

class AppendFile {
public:
    AppendFile() = default;
    explicit AppendFile(const std::filesystem::path& path) { Open(path); }
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Creates the file when missing (0600); fails on a link or anything but a regular file.
    Status Open(const std::filesystem::path& path);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();
    // Appends the text whole; false when the file is not open or the write failed.
    bool Append(std::string_view text);

private:
    int fd_ = -1;
};

}  // namespace platform
