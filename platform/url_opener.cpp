/*
 * Filters an address, records it and, when launching is enabled, starts xdg-open as a child
 * process. Open returns once the child has started, so true does not tell whether a page appeared.
 */
#include "platform/url_opener.h"

#include "engine/core/log.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {
constexpr std::size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool UrlOpener::IsAccepted(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (StartsWithNoCase(url, "market://"))
        return url.size() > 9;
    else
        return false;
    // A host must follow the scheme.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAccepted(url)) {
        engine::Log::Error("URL opener: refused an address that is not http, https or market (" +
                           std::to_string(url.size()) + " characters)");
        return false;
    }
    // Recorded before the launch, so an address whose launch fails is still listed in Requests().
    requests_.push_back(url);
    if (!launches_) return true;
    char program[] = "xdg-open";
    // argv takes pointers to mutable characters, hence the copy.
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, and looks the program up in
    // PATH.
    int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Log::Error(std::string("URL opener: cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    // Reaped in the background so that no zombie process is left behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform
