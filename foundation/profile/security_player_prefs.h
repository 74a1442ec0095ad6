// The encrypted string store of the player profile, on top of the platform's preferences store:
// the key name is hidden behind a salted digest, the value is encrypted with AES-256-CBC and
// carries a digest of itself, so a changed or foreign entry reads as absent.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace game {

// The store's secrets; the build's configured values unless a caller installs others.
struct ProfileStoreSecrets {
    std::string keyNamePassword;  // used as its UTF-8 bytes
    std::string valuePassword;    // used as its UTF-8 bytes
    platform::Bytes salt;         // 8 bytes, for both derivations

    static ProfileStoreSecrets BuiltIn();
};

class SecurityPlayerPrefs {
public:
    static constexpr int keySize = 256;
    static constexpr int blockSize = 128;
    static constexpr int _hashLen = 32;
    static constexpr int kIterations = 1000;

    // Derives the key-name salt, the AES key and the IV from `secrets`, replacing what was derived
    // before. Without a call the built-in secrets are used at first use.
    static void Configure(const ProfileStoreSecrets& secrets);

    // Stores the entry, then makes the preferences store write to disk.
    static void SetString(std::string_view key, std::string_view value);
    // The stored value; `defaultValue` for a missing entry, a stored empty text and an entry that
    // does not decrypt or fails its digest.
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, long long value);
    static void SetFloat(std::string_view key, float value);
    static int GetInt(std::string_view key, int defaultValue);
    static long long GetLong(std::string_view key, long long defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);

    static void DeleteKey(std::string_view key);
    // Clears the whole preferences store, the settings included.
    static void DeleteAll();
    static void Save();

    // The entry of `key` exactly as the preferences store holds it (encrypted), or nothing; for
    // keeping a copy of an entry that cannot be read.
    static std::optional<std::string> GetStoredEntry(std::string_view key);

    // MD5 of the UTF-8 bytes, 32 lower-case hexadecimal digits.
    static std::string MakeHash(std::string_view original);
    static platform::Bytes Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted);
    static platform::Result<platform::Bytes> Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted);
    static std::string Encrypt(std::string_view input);  // UTF-8, encrypt, Base64
    static platform::Result<std::string> Decrypt(std::string_view input);  // Base64, decrypt, UTF-8
    static void SetSecurityValue(std::string_view key, std::string_view value);
    // The plain value of an entry as the preferences store holds it, or why it is none of ours.
    static platform::Result<std::string> DecodeStoredValue(std::string_view stored);
    static std::string GetSecurityValue(std::string_view key);

    // The preferences name under which `key` is stored.
    static std::string StoredName(std::string_view key);

private:
    struct Derived;
    static const Derived& Config();
    static std::unique_ptr<const Derived>& Installed();
};

}  // namespace game
