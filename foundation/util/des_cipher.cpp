/*
 * Runs DES through OpenSSL for both directions. The constructor copies the key text and makes sure
 * the cipher can be had; Encrypt and Decrypt then hand the stored key to Run, which does the work
 * with a cipher context of its own. The fetched algorithm is shared by the whole process and is
 * set up on first use.
 */
#include "foundation/util/des_cipher.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/provider.h>

namespace game {

namespace {

// Owns the private library context and what was loaded into it. A step that fails leaves `cipher`
// null instead of throwing, and DesCbc turns that into an error.
struct LegacyDes {
    OSSL_LIB_CTX* context = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    OSSL_PROVIDER* standard = nullptr;
    EVP_CIPHER* cipher = nullptr;

    LegacyDes() {
        context = OSSL_LIB_CTX_new();
        if (!context) return;
        legacy = OSSL_PROVIDER_load(context, "legacy");
        standard = OSSL_PROVIDER_load(context, "default");
        if (legacy && standard) cipher = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
    }
    // Takes things down in reverse: the cipher before the providers it came from, the context
    // last.
    ~LegacyDes() {
        EVP_CIPHER_free(cipher);
        if (standard) OSSL_PROVIDER_unload(standard);
        if (legacy) OSSL_PROVIDER_unload(legacy);
        OSSL_LIB_CTX_free(context);
    }
};

// The static is built once, on the first call. A failed load is not tried again: its constructor
// still returned normally, so each later call finds the null cipher and throws.
const EVP_CIPHER* DesCbc() {
    static LegacyDes des;
    if (!des.cipher) throw std::runtime_error("DES-CBC is not available (OpenSSL's legacy provider did not load)");
    return des.cipher;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

platform::Result<platform::Bytes> Run(const platform::Bytes& key, std::span<const std::uint8_t> input, bool encrypt) {
    using R = platform::Result<platform::Bytes>;
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), DesCbc(), key.data(), key.data(), encrypt ? 1 : 0, nullptr) != 1)
        return R::Failure("DES: the cipher could not be set up");
    // Padding adds 1 to 8 bytes, so one block of extra room is enough: 13 bytes become 16, and 16
    // become 24.
    platform::Bytes out(input.size() + DesCipher::kKeyBytes);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return R::Failure("DES: the data could not be processed");
    // Encrypting, this writes the padded last block; decrypting, it checks the padding and strips
    // it. It continues after the `written` bytes, and the buffer is then cut to the sum of both
    // counts.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return R::Failure("DES: bad padding or not whole blocks");
    out.resize(static_cast<size_t>(written + last));
    return R::Success(std::move(out));
}

}  // namespace

DesCipher::DesCipher(std::string_view keyText) : key_(keyText.begin(), keyText.end()) {
    if (key_.size() != kKeyBytes) throw std::invalid_argument("a DES key is 8 bytes");
    // Called only for its exception, so that a missing provider shows up at construction and not
    // at the first use.
    DesCbc();
}

platform::Bytes DesCipher::Encrypt(std::span<const std::uint8_t> plain) const {
    return std::move(*Run(key_, plain, true).value);
}

platform::Result<platform::Bytes> DesCipher::Decrypt(std::span<const std::uint8_t> cipher) const {
    // Even empty plain text encrypts to one block of 8 bytes, so an empty input cannot be a cipher
    // text.
    if (cipher.empty() || cipher.size() % kKeyBytes != 0)
        return platform::Result<platform::Bytes>::Failure("DES: " + std::to_string(cipher.size()) + " bytes are not whole blocks");
    return Run(key_, cipher, false);
}

}  // namespace game
