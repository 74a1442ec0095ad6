// VxUtil's resource-file cipher, file digest and size, and its AES text cipher.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "foundation/util/built_in_secrets.h"
#include "foundation/util/resource_file_cipher.h"
#include "foundation/util/vx_util.h"
#include "platform/crypto/aes256_cbc.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"

namespace game {

namespace {
// Turns keys, files and texts into the forms the cipher and digest code takes, and turns error
// results into exceptions. The resource-file calls pass the caller's cipher on and do not read the
// shared cryptoProvider, which has to be created by InitializeCryptoProvider before it is used.
// The AES pair first checks key and IV lengths here, in bytes; the returned span only points into
// the given text, which must outlive it.
std::span<const std::uint8_t> AsciiBytes(std::string_view text, size_t size, const char* what) {
    if (text.size() != size)
        throw std::invalid_argument(std::string(what) + " must be " + std::to_string(size) + " ASCII characters");
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
}  // namespace

// Repeated calls keep the first cipher object, so pointers to it stay valid.
void VxUtil::InitializeCryptoProvider() {
    if (!cryptoProvider) cryptoProvider = std::make_unique<DesCipher>(built_in_secrets::kResourceFileKey);
}

std::optional<platform::Bytes> VxUtil::DecryptFile(const std::string& cryptoFilePath, const DesCipher& key) {
    return ResourceFileCipher::DecryptFile(cryptoFilePath, key);
}

std::optional<platform::Bytes> VxUtil::DecryptMemory(const engine::TextAsset& targetObject, const DesCipher& key) {
    return ResourceFileCipher::DecryptMemory(targetObject, key);
}

void VxUtil::EncryptFile(const std::string& targetFilePath, const std::string& cryptoFilePath, const DesCipher& key) {
    ResourceFileCipher::EncryptFile(targetFilePath, cryptoFilePath, key);
}

// Loads the whole file into memory before hashing, so the cost grows with its size.
std::optional<std::string> VxUtil::CrateMD5FromFile(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return std::nullopt;
    std::ifstream in(filePath, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + filePath);
    return platform::HexText(platform::Md5(bytes), platform::HexCase::Upper);
}

long long VxUtil::GetFileSize(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return -1;
    std::uintmax_t size = std::filesystem::file_size(filePath, ec);
    // The size query can still fail after the first test, for instance when the file is removed in
    // between; that gives -1 too.
    return ec ? -1 : static_cast<long long>(size);
}

std::string VxUtil::Encrypt(std::string_view prm_key, std::string_view prm_iv, std::string_view data) {
    auto key = AsciiBytes(prm_key, platform::kAesKeyBytes, "the key");
    auto iv = AsciiBytes(prm_iv, platform::kAesBlockBytes, "the IV");
    // Base64 comes last because cipher bytes are not valid text; Decrypt undoes the two steps in
    // reverse order.
    return platform::Base64Encode(
        platform::AesEncrypt(key, iv, {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}));
}

// Key and IV are checked before the data. A wrong length, bad Base64 and failed decryption share
// one exception type and differ only in the message.
std::string VxUtil::Decrypt(std::string_view prm_key, std::string_view prm_iv, std::string_view data) {
    auto key = AsciiBytes(prm_key, platform::kAesKeyBytes, "the key");
    auto iv = AsciiBytes(prm_iv, platform::kAesBlockBytes, "the IV");
    platform::Result<platform::Bytes> cipher = platform::Base64Decode(data);
    if (!cipher) throw std::invalid_argument("not Base64: " + cipher.error);
    platform::Result<platform::Bytes> plain = platform::AesDecrypt(key, iv, *cipher.value);
    if (!plain) throw std::invalid_argument(plain.error);
    return std::string(plain.value->begin(), plain.value->end());
}

}  // namespace game
