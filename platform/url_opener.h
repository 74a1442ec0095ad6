// Opens web and store addresses with the desktop's handler, or only records them (tests, headless
// runs). Only http, https and market addresses are accepted; the address is passed to xdg-open as
// one argument, never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
public:
    explicit UrlOpener(bool launches) : launches_(launches) {}

    // False (with an error in the log) for an address that is not accepted or could not be handed
    // to xdg-open.
    bool Open(const std::string& url);

    // http:// or https:// with a host, or market://; printable ASCII without spaces, at most 2048
    // characters.
    static bool IsAccepted(std::string_view url);

    bool Launches() const { return launches_; }
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    bool launches_;
    std::vector<std::string> requests_;
};

}  // namespace platform
