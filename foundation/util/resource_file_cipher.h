// Encrypted resource files: the whole file under DES, unless it begins with the bundle signature
// (a plain bundle, used as it is). Failures are written to the game's error log and give nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/resources.h"
#include "foundation/util/des_cipher.h"

namespace game {

class ResourceFileCipher {
public:
    // The signature test reads this many leading bytes.
    static constexpr size_t kSignatureTestBytes = 5;

    static std::optional<platform::Bytes> DecryptFile(const std::string& cryptoFilePath, const DesCipher& key);
    static std::optional<platform::Bytes> DecryptMemory(const engine::TextAsset& targetObject, const DesCipher& key);
    // Writes the encrypted form of `targetFilePath` to `cryptoFilePath`, created or overwritten.
    static void EncryptFile(const std::string& targetFilePath, const std::string& cryptoFilePath, const DesCipher& key);

private:
    static std::optional<platform::Bytes> Decrypt(std::span<const std::uint8_t> bytes, const DesCipher& key);
};

}  // namespace game
