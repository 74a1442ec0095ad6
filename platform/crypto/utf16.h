// UTF-8 text to UTF-16 code units, two bytes each, low byte first, and back.
#pragma once

#include "platform/result.h"

#include <span>
#include <string_view>

namespace platform {

// Ill-formed UTF-8 sequences become U+FFFD.
Bytes Utf8ToUtf16Le(std::string_view text);

// Two bytes per code unit, low byte first; an odd last byte is a final unit whose high byte is 0.
// Unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes);

}  // namespace platform
