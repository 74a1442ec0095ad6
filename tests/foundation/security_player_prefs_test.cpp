/*
 * Checks the encrypted layer that SecurityPlayerPrefs puts over the platform's preferences. The
 * stored name is a digest of the key, and the stored text is Base64 of the AES-encrypted value
 * followed by the value's MD5 digest. Reading undoes these steps and gives the caller's default
 * when one of them fails. The secrets are static configuration that both directions depend on, so
 * Configure comes before any read or write. Many tests go underneath through store(), to compare,
 * damage or move raw entries.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/profile/security_player_prefs.h"
#include "foundation/util/built_in_secrets.h"
#include "platform/crypto/aes256_cbc.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"
#include "platform/crypto/pbkdf2.h"
#include "tests/foundation/temporary_platform.h"

namespace game {
namespace {

class SecurityPlayerPrefsTest : public ::testing::Test {
protected:
    // The configuration outlives a test, and one test switches to other secrets, so it is set anew
    // each time.
    void SetUp() override { SecurityPlayerPrefs::Configure(ProfileStoreSecrets::BuiltIn()); }

    // Asks the current platform at each call instead of keeping a reference, so it follows
    // whatever platform is in force.
    platform::PreferencesStore& store() { return platform::Current().Preferences(); }

    testing::TemporaryPlatform folder;
};

// A view without a copy. Passing a temporary string is fine within one call, because the temporary
// lives until the whole expression has been evaluated.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The pasted entry depends on all three values: the key password and salt shape its name, the
// value password and salt its text. One difference is enough to make the comparison meaningless.
bool UsesBuiltInDefaults() {
    return built_in_secrets::kProfileKeyPassword == "e4217b67e206b74fcc67ce761e1b815f" &&
           built_in_secrets::kProfileValuePassword == "c008436aaebbf74f766dcecc03069026" &&
           built_in_secrets::kProfileSaltHex == "a7f6d416d24351ab";
}

// The entry recomputed from the configured secrets with the platform's primitives, one step at a
// time, the way the store must form it.
TEST_F(SecurityPlayerPrefsTest, StoredEntryIsTheDigestNamedAesOfValueAndItsDigest) {
    const ProfileStoreSecrets secrets = ProfileStoreSecrets::BuiltIn();
    ASSERT_EQ(secrets.salt.size(), 8u);
    const std::string saltForKey =
        platform::Base64Encode(platform::Pbkdf2HmacSha1(secrets.keyNamePassword, secrets.salt, 1000, 16));
    // 16 derived bytes make 24 Base64 characters. It is this text, not the raw bytes, that is
    // appended to the key name before hashing.
    ASSERT_EQ(saltForKey.size(), 24u);
    // One derivation supplies both parts: the first 32 bytes are the AES-256 key and the remaining
    // 16 the IV.
    const platform::Bytes stream = platform::Pbkdf2HmacSha1(secrets.valuePassword, secrets.salt, 1000, 48);
    const platform::Bytes key(stream.begin(), stream.begin() + 32), iv(stream.begin() + 32, stream.end());
    // The non-ASCII letters take more than one byte each, so counting characters instead of bytes
    // would show.
    const std::string value = "{\"gold\": 10} ünïcode";
    const std::string expectedName = platform::Md5Hex("Userinfo" + saltForKey);
    const std::string expectedValue =
        platform::Base64Encode(platform::AesEncrypt(key, iv, Bytes(value + platform::Md5Hex(value))));

    SecurityPlayerPrefs::SetString("Userinfo", value);
    EXPECT_EQ(store().GetString(expectedName, "<absent>"), expectedValue);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("Userinfo", "d"), value);
}

// Pasted from the openssl command line (kdf PBKDF2 digest SHA1, iter 1000; md5; enc
// -aes-256-cbc) for the configured defaults: the format of entries already on players' devices.
TEST_F(SecurityPlayerPrefsTest, DefaultSecretsGiveTheKnownEntry) {
    if (!UsesBuiltInDefaults()) GTEST_SKIP() << "this build configures its own profile secrets";
    SecurityPlayerPrefs::SetString("Userinfo", "hello");
    EXPECT_EQ(SecurityPlayerPrefs::StoredName("Userinfo"), "44bdb6df01e8b0187cec9a427c4d3231");
    // "hello" and its 32-character digest make 37 bytes, padded to 48, which is 64 characters of
    // Base64.
    EXPECT_EQ(store().GetString("44bdb6df01e8b0187cec9a427c4d3231", ""),
              "fAwHaOROZ+3nk3MpMGcOnq3hmH80ScH8vby2S1i+lSzxeYHbn0iz1BxmbKtnicdy");
}

TEST_F(SecurityPlayerPrefsTest, WritesReachTheFileAtOnce) {
    SecurityPlayerPrefs::SetString("Userinfo", "kept");
    // No save is called between the write and the restart, so SetString itself must have put the
    // value in the file.
    folder.Restart();
    EXPECT_EQ(SecurityPlayerPrefs::GetString("Userinfo", ""), "kept");
}

TEST_F(SecurityPlayerPrefsTest, MissingAndEmptyValuesReadAsTheDefault) {
    EXPECT_EQ(SecurityPlayerPrefs::GetString("never", "dflt"), "dflt");
    SecurityPlayerPrefs::SetString("empty", "");
    // The empty value does get an entry. GetString cannot tell it from a missing one, but HasKey
    // can.
    EXPECT_TRUE(store().HasKey(SecurityPlayerPrefs::StoredName("empty")));
    EXPECT_EQ(SecurityPlayerPrefs::GetString("empty", "dflt"), "dflt");
}

TEST_F(SecurityPlayerPrefsTest, ForeignOrDamagedEntriesReadAsAbsentWithoutRaising) {
    SecurityPlayerPrefs::SetString("Userinfo", "a profile text");
    const std::string name = SecurityPlayerPrefs::StoredName("Userinfo");
    const std::string good = store().GetString(name, "");
    std::string flipped = good;
    // The replacement is still a Base64 character, so decoding succeeds. The text and digest make
    // 46 bytes, three blocks with padding; the change damages the first two and leaves the padding
    // in the third intact, so the digest has to catch it.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    // With the real key, the test can build entries that decrypt properly and fail only at the
    // digest.
    const platform::Bytes stream =
        platform::Pbkdf2HmacSha1(ProfileStoreSecrets::BuiltIn().valuePassword, ProfileStoreSecrets::BuiltIn().salt, 1000, 48);
    const platform::Bytes key(stream.begin(), stream.begin() + 32), iv(stream.begin() + 32, stream.end());
    // The cases go from the outer layer inwards: text that does not decode, bytes that do not
    // decrypt, then decrypted text whose digest is wrong, too short or in the wrong letter case.
    const struct {
        const char* what;
        std::string stored;
    } cases[] = {
        {"not Base64", "this is *not* base64!"},
        {"Base64 with line breaks", good.substr(0, 20) + "\n" + good.substr(20)},
        {"not whole blocks", platform::Base64Encode(Bytes("0123456789"))},
        {"bad padding", platform::Base64Encode(platform::Bytes(32, 0x41))},
        {"one character changed", flipped},
        {"digest of another text", platform::Base64Encode(platform::AesEncrypt(key, iv, Bytes("text" + platform::Md5Hex("txet"))))},
        {"shorter than a digest", platform::Base64Encode(platform::AesEncrypt(key, iv, Bytes("short")))},
        {"digest in upper case", platform::Base64Encode(platform::AesEncrypt(key, iv, Bytes("text" + platform::Md5Hex("text", platform::HexCase::Upper))))},
    };
    for (const auto& c : cases) {
        // Overwrites the entry under its proper name, so the lookup succeeds and only the content
        // is at fault.
        store().SetString(name, c.stored);
        std::string read;
        EXPECT_NO_THROW(read = SecurityPlayerPrefs::GetString("Userinfo", "dflt")) << c.what;
        EXPECT_EQ(read, "dflt") << c.what;
    }
}

TEST_F(SecurityPlayerPrefsTest, AnEntryMovedUnderAnotherNameReadsAsThatKeysValue) {
    SecurityPlayerPrefs::SetString("first", "value of first");
    // The digest covers the value and not the key it was stored under, so the copied entry
    // decrypts and passes its check.
    store().SetString(SecurityPlayerPrefs::StoredName("second"), store().GetString(SecurityPlayerPrefs::StoredName("first"), ""));
    EXPECT_EQ(SecurityPlayerPrefs::GetString("second", ""), "value of first");
}

TEST_F(SecurityPlayerPrefsTest, SameValueGivesTheSameStoredText) {
    SecurityPlayerPrefs::SetString("a", "same");
    const std::string once = store().GetString(SecurityPlayerPrefs::StoredName("a"), "");
    SecurityPlayerPrefs::SetString("a", "same");
    // Key and IV both come from the configured secrets with nothing random added, so equal values
    // give equal text.
    EXPECT_EQ(store().GetString(SecurityPlayerPrefs::StoredName("a"), ""), once);
}

TEST_F(SecurityPlayerPrefsTest, OtherSecretsMakeOtherEntriesThatTheBuiltInOnesCannotRead) {
    ProfileStoreSecrets other = ProfileStoreSecrets::BuiltIn();
    // Only the value password changes, so the stored name stays the same and the built-in secrets
    // find the entry but cannot read it.
    other.valuePassword = "ffffffffffffffffffffffffffffffff";
    SecurityPlayerPrefs::Configure(other);
    SecurityPlayerPrefs::SetString("k", "secret value");
    EXPECT_EQ(SecurityPlayerPrefs::GetString("k", ""), "secret value");
    SecurityPlayerPrefs::Configure(ProfileStoreSecrets::BuiltIn());
    EXPECT_EQ(SecurityPlayerPrefs::GetString("k", "unreadable"), "unreadable");
}

TEST_F(SecurityPlayerPrefsTest, NumbersAsDecimalText) {
    SecurityPlayerPrefs::SetInt("i", -42);
    // This is 2^53 + 1, the first positive integer a double cannot hold; a detour through double
    // would give back ...992.
    SecurityPlayerPrefs::SetLong("l", 9007199254740993LL);
    SecurityPlayerPrefs::SetFloat("f", 0.1f);
    SecurityPlayerPrefs::SetString("s", "12abc");
    EXPECT_EQ(SecurityPlayerPrefs::GetString("i", ""), "-42");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("i", 0), -42);
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("l", 0), 9007199254740993LL);
    // Exact equality, so the stored text must carry enough digits to restore the same float.
    EXPECT_EQ(SecurityPlayerPrefs::GetFloat("f", 0), 0.1f);
    // The whole text has to be a number; the leading 12 is not taken, and the default 7 comes
    // back.
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("s", 7), 7);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("missing", 8), 8);
}

TEST_F(SecurityPlayerPrefsTest, DeleteKeyAndDeleteAll) {
    SecurityPlayerPrefs::SetString("a", "1");
    SecurityPlayerPrefs::SetString("b", "2");
    // Written straight to the store, without encryption, to show below that DeleteAll clears the
    // whole store and not just the encrypted entries.
    store().SetString("SettingBGM", "True");
    SecurityPlayerPrefs::DeleteKey("a");
    EXPECT_EQ(SecurityPlayerPrefs::GetString("a", "gone"), "gone");
    EXPECT_EQ(SecurityPlayerPrefs::GetString("b", ""), "2");
    SecurityPlayerPrefs::DeleteAll();
    EXPECT_EQ(SecurityPlayerPrefs::GetString("b", "gone"), "gone");
    EXPECT_FALSE(store().HasKey("SettingBGM"));
}

}  // namespace
}  // namespace game
