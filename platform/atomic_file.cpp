#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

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

Status WriteAndSync(const std::filesystem::path& path, std::string_view content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Failed(ErrnoText("cannot create", path));
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    std::string error = ok ? "" : ErrnoText("cannot write", path);
    if (::close(fd) != 0 && ok) error = ErrnoText("cannot close", path);
    return Status{error};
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
    std::filesystem::path temp = backup.string() + ".tmp";
    if (Status s = WriteAndSync(temp, *old.value); !s) return s;
    if (::rename(temp.c_str(), backup.c_str()) != 0) return Status::Failed(ErrnoText("cannot rename", temp));
    return Status::Ok();
}
}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view content, bool keepBackup) {
    std::filesystem::path temp = path.string() + ".tmp";
    if (Status s = WriteAndSync(temp, content); !s) return s;
    if (keepBackup) {
        if (Status s = KeepBackup(path); !s) return s;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) return Status::Failed(ErrnoText("cannot rename", temp));
    SyncFolder(path.parent_path());
    return Status::Ok();
}

Result<std::string> ReadFileCapped(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<std::string>::Failure("cannot open " + path.string());
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes)
        return Result<std::string>::Failure(path.string() + " is " + std::to_string(size) + " bytes, more than the " +
                                            std::to_string(maxBytes) + " allowed");
    std::string content;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (content.size() > maxBytes)
            return Result<std::string>::Failure(path.string() + " is larger than the " + std::to_string(maxBytes) +
                                                " bytes allowed");
    }
    if (in.bad()) return Result<std::string>::Failure("cannot read " + path.string());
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
