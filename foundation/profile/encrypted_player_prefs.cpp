/*
 * Keeps settings readable in the platform's preferences store and guards each with two companion
 * entries. A setter writes the value, then SaveEncryption picks a check word at random and writes
 * the digest and the word's index. A getter rebuilds the digest from the value it read and returns
 * the caller's default unless the two agree. The private phrase and check words are shared static
 * state, so replacing them with others makes earlier tags fail.
 */
#include "foundation/profile/encrypted_player_prefs.h"

#include <charconv>
#include <cmath>
#include <random>

#include "foundation/util/built_in_secrets.h"
#include "platform/crypto/md5.h"
#include "platform/platform.h"

namespace game {

namespace {

platform::PreferencesStore& Store() {
    return platform::Current().Preferences();
}

std::string Name(std::string_view key, std::string_view suffix) {
    return std::string(key) + std::string(suffix);
}

// Both bounds are inclusive, so the result is 0 to 4 and must stay within the five slots of keys.
int RandomKeyIndex() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 4)(generator);
}

std::array<std::string, 5> BuiltInCheckWords() {
    std::array<std::string, 5> words;
    for (size_t i = 0; i < words.size(); ++i) words[i] = std::string(built_in_secrets::kPrefsCheckWords[i]);
    return words;
}

}  // namespace

std::string EncryptedPlayerPrefs::privateKey = std::string(built_in_secrets::kPrefsPrivatePhrase);
std::array<std::string, 5> EncryptedPlayerPrefs::keys = BuiltInCheckWords();

std::string EncryptedPlayerPrefs::Md5(std::string_view strToEncrypt) {
    return platform::Md5Hex(strToEncrypt);
}

// Works in whole thousandths, so 0.0125 is tagged as "12". Saving and checking both go through
// here, because the two texts must match character for character.
std::string EncryptedPlayerPrefs::FloatTagText(float value) {
    float scaled = std::floor(value * 1000.0f);
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, scaled);
    return std::string(buffer, end);
}

// The type is part of the hashed text, so a tag saved for the int 5 does not match the string "5".
std::string EncryptedPlayerPrefs::Tag(std::string_view type, int keyIndex, std::string_view value) {
    return Md5(std::string(type) + "_" + privateKey + "_" + keys.at(static_cast<size_t>(keyIndex)) + "_" +
               std::string(value));
}

void EncryptedPlayerPrefs::SaveEncryption(std::string_view key, std::string_view type, std::string_view value) {
    int keyIndex = RandomKeyIndex();
    Store().SetString(Name(key, kCheckSuffix), Tag(type, keyIndex, value));
    Store().SetInt(Name(key, kUsedKeySuffix), keyIndex);
}

bool EncryptedPlayerPrefs::CheckEncryption(std::string_view key, std::string_view type, std::string_view value) {
    int keyIndex = Store().GetInt(Name(key, kUsedKeySuffix), 0);
    // The index comes from the store and may hold any number; without this test, at() in Tag would
    // throw on a bad one.
    if (keyIndex < 0 || keyIndex >= static_cast<int>(keys.size())) return false;
    std::string checkName = Name(key, kCheckSuffix);
    if (!Store().HasKey(checkName)) return false;
    return Store().GetString(checkName, "") == Tag(type, keyIndex, value);
}

void EncryptedPlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(std::string(key), value);
    SaveEncryption(key, "int", std::to_string(value));
}

void EncryptedPlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(std::string(key), value);
    SaveEncryption(key, "float", FloatTagText(value));
}

void EncryptedPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(std::string(key), std::string(value));
    SaveEncryption(key, "string", value);
    // Saved only now, so the file never holds a value without its tag.
    Store().Save();
}

int EncryptedPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // A missing entry reads as 0 here, and its missing tag then selects defaultValue. A stored 0
    // has a tag and comes back as 0.
    int value = Store().GetInt(std::string(key), 0);
    return CheckEncryption(key, "int", std::to_string(value)) ? value : defaultValue;
}

float EncryptedPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float value = Store().GetFloat(std::string(key), 0.0f);
    return CheckEncryption(key, "float", FloatTagText(value)) ? value : defaultValue;
}

std::string EncryptedPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = Store().GetString(std::string(key), "");
    return CheckEncryption(key, "string", value) ? value : std::string(defaultValue);
}

// Looks at the value entry alone, so it can be true where a getter still returns its default.
bool EncryptedPlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(std::string(key));
}

void EncryptedPlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(std::string(key));
    Store().DeleteKey(Name(key, kCheckSuffix));
    Store().DeleteKey(Name(key, kUsedKeySuffix));
}

}  // namespace game
