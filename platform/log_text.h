// Text that came from outside (stored files, replies, messages, saved content) on its way into a log
// line: control characters are escaped, so such text can neither end the line nor forge another.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "\n" becomes the two characters \n, "\r" \r, "\t" \t, a backslash \\ and any other control
// character \xNN; everything else (UTF-8 included) stays as it is.
std::string LogText(std::string_view outside);

}  // namespace platform
