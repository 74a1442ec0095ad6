/*
 * Computes MD5 through OpenSSL in a single call and turns bytes into hexadecimal text; Md5Hex
 * chains the two over the raw bytes of its text.
 */
#include "platform/crypto/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform {

Bytes Md5(std::span<const std::uint8_t> data) {
    Bytes digest(16);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != 16)
        throw std::runtime_error("MD5: digest failed");
    return digest;
}

std::string Md5Hex(std::string_view text, HexCase letters) {
    return HexText(Md5(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())), letters);
}

// Writes the high half of each byte first and keeps leading zeros, so 0x0A becomes "0a" and the
// length is always twice the input's.
std::string HexText(std::span<const std::uint8_t> bytes, HexCase letters) {
    const char* digits = letters == HexCase::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace platform
