// Base64 with the standard alphabet and padding, on one line.
#pragma once

#include "platform/result.h"

#include <span>
#include <string_view>

namespace platform {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view text);

// Strict: the length is a multiple of 4, only the standard alphabet, '=' only as the final one or
// two characters, no white space or line breaks, and unused bits of the last group are zero (so
// every byte string has exactly one accepted text).
Result<Bytes> Base64Decode(std::string_view text);

}  // namespace platform
