/*
 * Owns one descriptor, with -1 meaning closed: Open drops the previous file first, and Append
 * refuses to write until an Open has succeeded.
 */
#include "platform/append_file.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

AppendFile::~AppendFile() { Close(); }

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Status AppendFile::Open(const std::filesystem::path& path) {
    Close();
    // O_NONBLOCK: a FIFO in the file's place fails at once instead of waiting for a reader.
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) return Status::Failed("cannot open " + path.string() + ": " + std::strerror(errno));
    struct stat info {};
    // Checks the opened descriptor, not the path, so the file tested is the one later written.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        // Without this reset, Close would later close the same descriptor number again.
        fd_ = -1;
        return Status::Failed(path.string() + " is not a regular file");
    }
    return Status::Ok();
}

bool AppendFile::Append(std::string_view text) { return fd_ >= 0 && WriteAll(fd_, text); }

}  // namespace platform
