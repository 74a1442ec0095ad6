// AES-256 in CBC mode with PKCS7 padding.
#pragma once

#include "platform/result.h"

#include <span>

namespace platform {

constexpr std::size_t kAesKeyBytes = 32;
constexpr std::size_t kAesBlockBytes = 16;

// Throws std::invalid_argument for a key that is not 32 bytes or an IV that is not 16.
Bytes AesEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                 std::span<const std::uint8_t> plain);

// Fails for a cipher text that is empty or not a whole number of blocks, and for bad padding.
Result<Bytes> AesDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                         std::span<const std::uint8_t> cipher);

}  // namespace platform
