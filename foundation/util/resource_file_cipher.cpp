/*
 * Turns resource files, on disk or already in memory, into plain bytes, and writes the encrypted
 * form. Both reading paths end in Decrypt, which passes plain bundles through and sends the rest
 * to DesCipher. Errors are logged where they are found, so a caller only has to test the result.
 */
#include "foundation/util/resource_file_cipher.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/util/asset_bundle.h"
#include "foundation/util/debug.h"

namespace game {

namespace {

// An empty file gives an empty buffer, not nullopt; only a failed open or a read error gives
// nothing.
std::optional<platform::Bytes> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Needs at least kSignatureTestBytes bytes, because the view is built without looking at the size.
// Decrypt checks this first.
bool StartsLikeABundle(std::span<const std::uint8_t> bytes) {
    std::string_view head(reinterpret_cast<const char*>(bytes.data()), ResourceFileCipher::kSignatureTestBytes);
    return head == AssetBundle::kSignature.substr(0, ResourceFileCipher::kSignatureTestBytes);
}

}  // namespace

std::optional<platform::Bytes> ResourceFileCipher::Decrypt(std::span<const std::uint8_t> bytes, const DesCipher& key) {
    if (bytes.size() < kSignatureTestBytes) {
        Debug::LogError("Error LoadFile] the file has " + std::to_string(bytes.size()) + " bytes, fewer than its signature");
        return std::nullopt;
    }
    // Must come before the decryption, as a plain bundle has no padding to check and need not be
    // whole blocks. The bytes are copied, so the result does not depend on the caller's buffer.
    if (StartsLikeABundle(bytes)) return platform::Bytes(bytes.begin(), bytes.end());
    platform::Result<platform::Bytes> plain = key.Decrypt(bytes);
    if (!plain) {
        Debug::LogError("Error LoadFile] " + plain.error);
        return std::nullopt;
    }
    return std::move(plain.value);
}

std::optional<platform::Bytes> ResourceFileCipher::DecryptFile(const std::string& cryptoFilePath, const DesCipher& key) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // file, a folder and an unreadable path all end here.
    if (!std::filesystem::is_regular_file(cryptoFilePath, ec)) {
        Debug::LogError("Not found file." + cryptoFilePath);
        return std::nullopt;
    }
    std::optional<platform::Bytes> bytes = ReadWhole(cryptoFilePath);
    if (!bytes) {
        Debug::LogError("Error LoadFile] " + cryptoFilePath + " cannot be read");
        return std::nullopt;
    }
    return Decrypt(*bytes, key);
}

std::optional<platform::Bytes> ResourceFileCipher::DecryptMemory(const engine::TextAsset& targetObject, const DesCipher& key) {
    return Decrypt(targetObject.bytes(), key);
}

// The source is encrypted whatever it begins with, a plain bundle included. It is read completely
// before the output is opened, so a missing source leaves an existing output untouched.
void ResourceFileCipher::EncryptFile(const std::string& targetFilePath, const std::string& cryptoFilePath, const DesCipher& key) {
    std::error_code ec;
    std::optional<platform::Bytes> plain =
        std::filesystem::is_regular_file(targetFilePath, ec) ? ReadWhole(targetFilePath) : std::nullopt;
    if (!plain) {
        Debug::LogError("Not found file." + targetFilePath);
        return;
    }
    platform::Bytes cipher = key.Encrypt(*plain);
    std::ofstream out(cryptoFilePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
    // Also catches a failed open, since writing to a stream that did not open does nothing and
    // leaves it failed.
    if (!out) Debug::LogError("Error LoadFile] " + cryptoFilePath + " cannot be written");
}

}  // namespace game
