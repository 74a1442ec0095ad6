// Settings entries with a tamper tag: each value N is stored with N + "_encryption_check" (a
// digest of its type, a private phrase, one of five check words and the value) and
// N + "_used_key" (which word), and reads back only while the tag still matches.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

class EncryptedPlayerPrefs {
public:
    static constexpr std::string_view kCheckSuffix = "_encryption_check";
    static constexpr std::string_view kUsedKeySuffix = "_used_key";

    // The private phrase and the five check words; the build's configured values until a
    // caller installs others (Prefs::Initialize installs the check words).
    static std::string privateKey;
    static std::array<std::string, 5> keys;

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    // Unlike numbers, a string makes the store write to disk, once all three entries are set.
    static void SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    static void SaveEncryption(std::string_view key, std::string_view type, std::string_view value);
    static bool CheckEncryption(std::string_view key, std::string_view type, std::string_view value);
    static std::string Md5(std::string_view strToEncrypt);

    // The value text of a float in its tag: floor(value * 1000).
    static std::string FloatTagText(float value);
    // The tag of a value under check word `keyIndex`.
    static std::string Tag(std::string_view type, int keyIndex, std::string_view value);
};

}  // namespace game
