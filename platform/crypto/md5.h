// MD5 digests, as bytes or as hexadecimal text.
#pragma once

#include "platform/result.h"

#include <span>
#include <string_view>

namespace platform {

enum class HexCase { Lower, Upper };

Bytes Md5(std::span<const std::uint8_t> data);

// 32 hexadecimal digits of the digest of the bytes of `text`.
std::string Md5Hex(std::string_view text, HexCase letters = HexCase::Lower);

std::string HexText(std::span<const std::uint8_t> bytes, HexCase letters = HexCase::Lower);

}  // namespace platform
