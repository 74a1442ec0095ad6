/*
 * Encrypts profile values and stores them under hashed names. Writing appends the value's digest,
 * encrypts the whole, encodes it as Base64 and saves at once; reading undoes these steps and
 * compares the digest. Numbers travel as text through the same path. Names and values both depend
 * on one set of derived secrets, made by Configure or on first use, so entries written under other
 * secrets are neither found nor decoded.
 */
#include "foundation/profile/security_player_prefs.h"

#include <charconv>
#include <memory>
#include <stdexcept>

#include "foundation/util/built_in_secrets.h"
#include "platform/crypto/aes256_cbc.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/platform.h"

namespace game {

namespace {

// Each pair of digits makes one byte, so "0aff" gives 10 and 255. Malformed text throws
// std::invalid_argument.
platform::Bytes BytesFromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) throw std::invalid_argument("hex text of odd length");
    platform::Bytes bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // The end check catches a pair such as "1g", where from_chars succeeds after reading only
        // the first digit.
        if (error != std::errc() || end != hex.data() + i + 2) throw std::invalid_argument("not a hex text");
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// The span points into the caller's text without copying, so that text must outlive it.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

platform::PreferencesStore& Store() {
    return platform::Current().Preferences();
}

// Succeeds only if the whole text is one number in range for T. Empty text and "12x" fail, which
// is how the number getters come to their defaults.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// to_chars ignores the locale and writes the shortest text that from_chars reads back to the same
// value, so floats survive the round trip.
template <class T>
std::string NumberText(T value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

}  // namespace

struct SecurityPlayerPrefs::Derived {
    std::string _saltForKey;
    platform::Bytes _keys;
    platform::Bytes _iv;
};

// Holds the one derived set for the process and is null until Configure has run. Being a local
// static, it is ready even if first used during static initialization.
std::unique_ptr<const SecurityPlayerPrefs::Derived>& SecurityPlayerPrefs::Installed() {
    static std::unique_ptr<const Derived> derived;
    return derived;
}

ProfileStoreSecrets ProfileStoreSecrets::BuiltIn() {
    return {std::string(built_in_secrets::kProfileKeyPassword), std::string(built_in_secrets::kProfileValuePassword),
            BytesFromHex(built_in_secrets::kProfileSaltHex)};
}

void SecurityPlayerPrefs::Configure(const ProfileStoreSecrets& secrets) {
    // Derives into a fresh object and installs it last, so an exception on the way leaves the
    // previous set in place.
    auto derived = std::make_unique<Derived>();
    platform::Bytes keySalt = platform::Pbkdf2HmacSha1(secrets.keyNamePassword, secrets.salt, kIterations, 16);
    derived->_saltForKey = platform::Base64Encode(keySalt);
    // One stream: the key is its first 32 bytes, the IV the 16 after them.
    platform::Bytes stream = platform::Pbkdf2HmacSha1(secrets.valuePassword, secrets.salt, kIterations,
                                                      keySize / 8 + blockSize / 8);
    // With 256-bit keys and 128-bit blocks the stream has 32 + 16 = 48 bytes: 0 to 31 form the
    // key, 32 to 47 the IV.
    derived->_keys.assign(stream.begin(), stream.begin() + keySize / 8);
    derived->_iv.assign(stream.begin() + keySize / 8, stream.end());
    Installed() = std::move(derived);
}

// The returned reference lasts only until the next Configure, which destroys the set it points to.
const SecurityPlayerPrefs::Derived& SecurityPlayerPrefs::Config() {
    if (!Installed()) Configure(ProfileStoreSecrets::BuiltIn());
    return *Installed();
}

std::string SecurityPlayerPrefs::MakeHash(std::string_view original) {
    return platform::Md5Hex(original);
}

platform::Bytes SecurityPlayerPrefs::Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted) {
    return platform::AesEncrypt(Config()._keys, Config()._iv, bytesToBeEncrypted);
}

platform::Result<platform::Bytes> SecurityPlayerPrefs::Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted) {
    return platform::AesDecrypt(Config()._keys, Config()._iv, bytesToBeDecrypted);
}

std::string SecurityPlayerPrefs::Encrypt(std::string_view input) {
    return platform::Base64Encode(Encrypt(AsBytes(input)));
}

// Reports undecodable text and failed decryption as a Failure carrying the reason, so callers can
// treat foreign data as an ordinary case.
platform::Result<std::string> SecurityPlayerPrefs::Decrypt(std::string_view input) {
    platform::Result<platform::Bytes> cipher = platform::Base64Decode(input);
    if (!cipher) return platform::Result<std::string>::Failure("not Base64: " + cipher.error);
    platform::Result<platform::Bytes> plain = Decrypt(*cipher.value);
    if (!plain) return platform::Result<std::string>::Failure(plain.error);
    return platform::Result<std::string>::Success(std::string(plain.value->begin(), plain.value->end()));
}

// The salt follows the key in the hashed text, so the name can be recomputed from the key but the
// key is not readable in the store.
std::string SecurityPlayerPrefs::StoredName(std::string_view key) {
    return MakeHash(std::string(key) + Config()._saltForKey);
}

void SecurityPlayerPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
    // The digest covers the value alone and always takes the last 32 characters: the value "5"
    // gives 33 characters of plain text.
    std::string plain = std::string(value) + MakeHash(value);
    Store().SetString(StoredName(key), Encrypt(plain));
    Save();
}

platform::Result<std::string> SecurityPlayerPrefs::DecodeStoredValue(std::string_view stored) {
    using Text = platform::Result<std::string>;
    platform::Result<std::string> plain = Decrypt(stored);
    if (!plain) return Text::Failure("it does not decrypt: " + plain.error);
    // Without this test the unsigned subtraction below would wrap around for texts under 32
    // characters. Exactly 32 passes and leaves an empty value, whose digest is still compared.
    if (plain.value->size() < static_cast<size_t>(_hashLen)) return Text::Failure("it is too short to carry its digest");
    std::string text = plain.value->substr(0, plain.value->size() - _hashLen);
    std::string tag = plain.value->substr(plain.value->size() - _hashLen);
    if (MakeHash(text) != tag) return Text::Failure("it fails its digest");
    return Text::Success(std::move(text));
}

std::string SecurityPlayerPrefs::GetSecurityValue(std::string_view key) {
    std::string stored = Store().GetString(StoredName(key), "");
    if (stored.empty()) return "";
    // An entry that is not ours (not Base64, not whole blocks, bad padding) reads as absent, like
    // one whose digest fails.
    return DecodeStoredValue(stored).value.value_or("");
}

// Tells a missing entry from an empty one, which GetSecurityValue cannot do, and makes no attempt
// to decrypt.
std::optional<std::string> SecurityPlayerPrefs::GetStoredEntry(std::string_view key) {
    std::string name = StoredName(key);
    if (!Store().HasKey(name)) return std::nullopt;
    return Store().GetString(name, "");
}

void SecurityPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    SetSecurityValue(key, value);
}

std::string SecurityPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = GetSecurityValue(key);
    return value.empty() ? std::string(defaultValue) : value;
}

void SecurityPlayerPrefs::SetInt(std::string_view key, int value) {
    SetString(key, NumberText(value));
}

void SecurityPlayerPrefs::SetLong(std::string_view key, long long value) {
    SetString(key, NumberText(value));
}

void SecurityPlayerPrefs::SetFloat(std::string_view key, float value) {
    SetString(key, NumberText(value));
}

// A stored number too large for int, such as 3000000000 written by SetLong, fails to parse and
// gives defaultValue.
int SecurityPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int value = 0;
    return ParseNumber(GetSecurityValue(key), value) ? value : defaultValue;
}

long long SecurityPlayerPrefs::GetLong(std::string_view key, long long defaultValue) {
    long long value = 0;
    return ParseNumber(GetSecurityValue(key), value) ? value : defaultValue;
}

float SecurityPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float value = 0;
    return ParseNumber(GetSecurityValue(key), value) ? value : defaultValue;
}

// Unlike the setters, this does not call Save; a caller that needs the removal written at once
// must do so.
void SecurityPlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(StoredName(key));
}

void SecurityPlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

void SecurityPlayerPrefs::Save() {
    Store().Save();
}

}  // namespace game
