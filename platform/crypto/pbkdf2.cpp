/*
 * Derives a key of the requested length from a password and salt with OpenSSL's PBKDF2 over
 * HMAC-SHA1. The text overload passes its characters on as bytes, so both forms give the same key
 * for the same bytes.
 */
#include "platform/crypto/pbkdf2.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform {

Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    Bytes out(length);
    // Comes after the iteration check, so a count below 1 throws even when no output is asked for.
    if (length == 0) return out;
    // OpenSSL wants a non-null pointer even for an empty password or salt.
    static const std::uint8_t empty = 0;
    const auto* pass = password.empty() ? &empty : password.data();
    const auto* saltBytes = salt.empty() ? &empty : salt.data();
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(pass), static_cast<int>(password.size()), saltBytes,
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1)
        throw std::runtime_error("PBKDF2: derivation failed");
    return out;
}

Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length) {
    return Pbkdf2HmacSha1(std::span(reinterpret_cast<const std::uint8_t*>(password.data()), password.size()), salt,
                          iterations, length);
}

}  // namespace platform
