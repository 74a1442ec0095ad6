/*
 * Encrypts and decrypts whole buffers in one pass through OpenSSL's EVP interface. Both directions
 * take a fresh context from NewContext, feed the data with one update and let the final call add
 * or strip the padding. Wrong key or IV sizes throw, while unusable cipher text comes back as a
 * failed Result.
 */
#include "platform/crypto/aes256_cbc.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

namespace {
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The unique_ptr frees the context on each way out, including the throws here and in the callers.
CipherContext NewContext(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, bool encrypt) {
    if (key.size() != kAesKeyBytes) throw std::invalid_argument("AES-256 needs a 32-byte key");
    if (iv.size() != kAesBlockBytes) throw std::invalid_argument("AES-CBC needs a 16-byte IV");
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("AES: cannot set up the cipher");
    return ctx;
}
}  // namespace

Bytes AesEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                 std::span<const std::uint8_t> plain) {
    CipherContext ctx = NewContext(key, iv, true);
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32, and 16 also
    // become 32.
    Bytes out(plain.size() + kAesBlockBytes);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, plain.data(), static_cast<int>(plain.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw std::runtime_error("AES: encryption failed");
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

Result<Bytes> AesDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                         std::span<const std::uint8_t> cipher) {
    // Tested before the key and IV, so a bad length gives a Failure even when those would throw.
    if (cipher.empty() || cipher.size() % kAesBlockBytes != 0)
        return Result<Bytes>::Failure("AES: cipher text of " + std::to_string(cipher.size()) +
                                      " bytes is not a whole number of 16-byte blocks");
    CipherContext ctx = NewContext(key, iv, false);
    Bytes out(cipher.size());
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, cipher.data(), static_cast<int>(cipher.size())) != 1)
        return Result<Bytes>::Failure("AES: decryption failed");
    // Success means only that the padding was well formed; a wrong key can pass by chance.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return Result<Bytes>::Failure("AES: bad padding");
    // Cuts off the padding: 32 bytes of cipher text holding 20 bytes of data shrink to 20.
    out.resize(static_cast<std::size_t>(written + tail));
    return Result<Bytes>::Success(std::move(out));
}

}  // namespace platform
