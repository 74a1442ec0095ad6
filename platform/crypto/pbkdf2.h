// PBKDF2 with HMAC-SHA1: a key stream of any length from a password and a salt.
#pragma once

#include "platform/result.h"

#include <span>
#include <string_view>

namespace platform {

// The first `length` bytes of the derived stream; reading 32 and then 16 more bytes of one stream
// is the same as deriving 48 at once.
Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length);

// The password as its UTF-8 bytes.
Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length);

}  // namespace platform
