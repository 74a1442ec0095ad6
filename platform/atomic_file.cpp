#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// A new file of our own beside `path`: a unique name created exclusively, so that nothing planted
// in the folder (a link, another run's leftover) is written through.
Status WriteTemporaryFile(const std::filesystem::path& path, std::string_view content, std::filesystem::path& temp) {
    std::string name = path.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Status::Failed(ErrnoText("cannot create a temporary file beside", path));
    temp = name;
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    std::string error = ok ? "" : ErrnoText("cannot write", temp);
    if (::close(fd) != 0 && ok) error = ErrnoText("cannot close", temp);
    if (!error.empty()) ::unlink(temp.c_str());
    return Status{error};
}

// Writes a temporary file and renames it over `target`; rename replaces a link at `target` with
// the file instead of writing through it.
Status ReplaceWith(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path temp;
    if (Status s = WriteTemporaryFile(target, content, temp); !s) return s;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        Status failed = Status::Failed(ErrnoText("cannot rename", temp));
        ::unlink(temp.c_str());
        return failed;
    }
    return Status::Ok();
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Keeps the current file as the backup without a moment in which `path` itself is missing: a hard
// link where the file system has them, else a copy written the same careful way.
Status KeepBackup(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Status::Ok();
    std::filesystem::path backup = path.string() + ".bak";
    std::filesystem::remove(backup, ec);
    if (::link(path.c_str(), backup.c_str()) == 0) return Status::Ok();
    Result<std::string> old = ReadFileCapped(path, SIZE_MAX);
    if (!old) return Status::Failed(old.error);
    return ReplaceWith(backup, *old.value);
}
}  // namespace

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view content, bool keepBackup) {
    if (keepBackup) {
        if (Status s = KeepBackup(path); !s) return s;
    }
    if (Status s = ReplaceWith(path, content); !s) return s;
    SyncFolder(path.parent_path());
    return Status::Ok();
}

Result<std::string> ReadFileCapped(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below like any file
    // that is not a plain one.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Failure(ErrnoText("cannot open", path));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result<std::string>::Failure(path.string() + " is not a regular file");
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Result<std::string>::Failure(path.string() + " is " + std::to_string(info.st_size) +
                                            " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Result<std::string> failed = Result<std::string>::Failure(ErrnoText("cannot read", path));
            ::close(fd);
            return failed;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
        if (content.size() > maxBytes) {
            ::close(fd);
            return Result<std::string>::Failure(path.string() + " is larger than the " + std::to_string(maxBytes) +
                                                " bytes allowed");
        }
    }
    ::close(fd);
    return Result<std::string>::Success(std::move(content));
}

std::filesystem::path MoveAside(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path target = path.string() + ".bad-" + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = path.string() + ".bad-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(path, target, ec);
    return ec ? std::filesystem::path() : target;
}

}  // namespace platform
