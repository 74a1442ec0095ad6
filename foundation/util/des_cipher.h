// DES in CBC mode with PKCS7 padding, key and IV the same 8 bytes: the cipher of the encrypted
// resource files. DES is legacy in OpenSSL 3, so it runs in a library context of its own with
// the legacy provider loaded, leaving the rest of the program's crypto untouched.
#pragma once

#include <span>
#include <string_view>

#include "platform/result.h"

namespace game {

class DesCipher {
public:
    static constexpr size_t kKeyBytes = 8;

    // Throws std::invalid_argument for a key text that is not 8 bytes, std::runtime_error when
    // the legacy provider is missing.
    explicit DesCipher(std::string_view keyText);

    platform::Bytes Encrypt(std::span<const std::uint8_t> plain) const;
    // Fails for a cipher text that is empty, not whole 8-byte blocks, or badly padded.
    platform::Result<platform::Bytes> Decrypt(std::span<const std::uint8_t> cipher) const;

private:
    platform::Bytes key_;
};

}  // namespace game
