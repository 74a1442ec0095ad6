/*
 * Checks how Serializer turns a UserInfo into bytes or Base64 text and back. The byte form is an
 * envelope of signature, version, record name and JSON fields, the last two preceded by their
 * lengths. The tests first round-trip full and extreme profiles and a stored one, then feed in
 * cut, malformed and older envelopes built by hand. Bad input raises SerializerError, while an
 * empty text gives null. Reading also brings arrays and indexes within the sizes the model
 * expects, which round-trip data must already respect.
 */
#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/profile/security_player_prefs.h"
#include "foundation/profile/serializer.h"
#include "foundation/profile/user_info.h"
#include "platform/crypto/base64.h"

namespace game {
namespace {

// Gives the fields recognisable values and uses the last valid indexes, 19 for weapons and 449 for
// survivors, so that a lost or shifted element shows up.
UserInfo FilledProfile() {
    UserInfo p;
    p.gold = 123456;
    p.cash = -7;
    // The fixed-size arrays need their full length here: reading extends short ones, and the
    // profile read back would then differ from the one written.
    p.weapon.assign(UserInfo::kWeaponCount, 0);
    p.weapon[3] = 1;
    p.weapon[19] = 2;
    p.survivors.assign(UserInfo::kSurvivorCount, 0);
    p.survivors[449] = 5;
    p.currentWeapons = {3, 19};
    p.currentMedalTypes = {MedalType::Mark_GoldSkull, MedalType::Size, MedalType::Mark_BronzeSkull};
    p.currentStageIndex = 2;
    p.buyCurrentHPIndex.assign(UserInfo::kHPUpgradeRows, -1);
    p.buyCurrentHPIndex[9] = 1;
    p.currentHP = 180;
    p.currentTNTCount = 4;
    // Six slots, the length that reading fills up to, with -1 in the slots that hold no survivor.
    p.currentSurvivors = {449, -1, 0, 2, -1, 7};
    p.countryCode = "kr";
    p.showRewardVideoTime = 638000000000000LL;
    p.saveDate = 1;
    p.userUUID = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    p.package.assign(UserInfo::kWeaponCount, false);
    p.package[0] = true;
    p.isClearStageTuto = true;
    p.isClearTNTTuto = true;
    p.cameraSpeed = 0.75f;
    p.infinitiModeBestScore = 99999;
    p.multiPlayCount = 12;
    p.achievementFirstDamage = true;
    // The 123 milliseconds would be lost if the date were stored in whole seconds.
    p.dailyRewardItemDate = DateTimeFromUnixMilliseconds(1767225600123);
    p.dailyRewardItemContCount = 6;
    p.isGetStageBonusReward = {true, false, true};
    return p;
}

TEST(Serializer, AProfileReadsBackExactly) {
    const UserInfo written = FilledProfile();
    std::string text = Serializer::ObjectToStringSerialize(written);
    std::unique_ptr<UserInfo> read = Serializer::Deserialize<UserInfo>(text);
    ASSERT_NE(read, nullptr);
    // Compares the fields as they are written out. The checks after it look at typed members
    // directly, since a mistake in ToSerialFields would affect both sides of this comparison
    // alike.
    EXPECT_EQ(read->ToSerialFields(), written.ToSerialFields());
    EXPECT_EQ(read->currentMedalTypes, written.currentMedalTypes);
    EXPECT_EQ(read->dailyRewardItemDate, written.dailyRewardItemDate);
    EXPECT_EQ(read->cameraSpeed, 0.75f);
    EXPECT_EQ(read->package, written.package);
    // The text form is exactly the Base64 of the byte form.
    EXPECT_EQ(text, platform::Base64Encode(Serializer::ObjectToByteArraySerialize(written)));
}

TEST(Serializer, TheMinimumDateAndExtremeNumbersSurvive) {
    UserInfo written;
    written.gold = std::numeric_limits<int>::max();
    written.cash = std::numeric_limits<int>::min();
    // This value needs 63 bits and a double holds 53, so it survives only if it stays an integer
    // all the way through the JSON.
    written.saveDate = std::numeric_limits<std::int64_t>::max();
    written.dailyRewardItemDate = DateTimeMinValue();
    std::unique_ptr<UserInfo> read = Serializer::Deserialize<UserInfo>(Serializer::ObjectToStringSerialize(written));
    EXPECT_EQ(read->gold, written.gold);
    EXPECT_EQ(read->cash, written.cash);
    EXPECT_EQ(read->saveDate, written.saveDate);
    EXPECT_EQ(read->dailyRewardItemDate, DateTimeMinValue());
}

// tests/foundation/fixtures/stored_profile_prefs.json is a store written by tools/write_profile
// before the profile's fields were described in one table: reading it and writing it again must
// give back the very same bytes, both the serialized text and the encrypted entry.
TEST(Serializer, AProfileStoredByAnEarlierBuildIsWrittenBackByteForByte) {
    // The path starts at the source folder, so the test does not depend on the working directory.
    std::ifstream file(std::string(BARRICADE_SOURCE_DIR) + "/tests/foundation/fixtures/stored_profile_prefs.json");
    const nlohmann::json store = nlohmann::json::parse(file);
    // There is no fixture here to set the secrets, and both the stored name and the decryption
    // below depend on them.
    SecurityPlayerPrefs::Configure(ProfileStoreSecrets::BuiltIn());
    const std::string entry = store.at(SecurityPlayerPrefs::StoredName(UserInfo::kStoreKey)).at("value");
    platform::Result<std::string> plain = SecurityPlayerPrefs::Decrypt(entry);
    ASSERT_TRUE(plain) << plain.error;
    // Decrypt leaves the digest at the end of the text; cutting off _hashLen characters gives what
    // the serializer wrote.
    const std::string text = plain.value->substr(0, plain.value->size() - SecurityPlayerPrefs::_hashLen);

    std::unique_ptr<UserInfo> read = Serializer::Deserialize<UserInfo>(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->gold, 12345);
    EXPECT_EQ(read->currentWeapons, (std::vector<int>{3, 1}));
    EXPECT_EQ(read->weapon[19], 2);
    EXPECT_EQ(read->survivors[449], 3);
    EXPECT_EQ(read->currentSurvivors, (std::vector<int>{5, -1, 17, -1, -1, 2}));
    // Stops the test here if the length is wrong, before elements 2 and 3 are read.
    ASSERT_EQ(read->currentMedalTypes.size(), 50u);
    EXPECT_EQ(read->currentMedalTypes[2], MedalType::Mark_GoldSkull);
    EXPECT_EQ(read->currentMedalTypes[3], MedalType::Size);
    EXPECT_EQ(read->isGetStageBonusReward[3], true);
    EXPECT_EQ(read->package[19], true);
    EXPECT_EQ(read->countryCode, "KR");
    EXPECT_EQ(read->cameraSpeed, 0.3f);
    EXPECT_EQ(DateTimeTicks(read->dailyRewardItemDate), 639000000000123);
    EXPECT_EQ(read->saveDate, 638711111111111);
    EXPECT_TRUE(read->achievementFirstKill);

    // Equal text requires the same field order and number formatting, not just equal values.
    EXPECT_EQ(Serializer::ObjectToStringSerialize(*read), text);
    // Puts the digest back on and encrypts again; with the same secrets this must give the
    // identical entry.
    EXPECT_EQ(SecurityPlayerPrefs::Encrypt(text + SecurityPlayerPrefs::MakeHash(text)), entry);
}

TEST(Serializer, AnEmptyTextIsNoProfile) {
    // This is the text overload. Zero bytes given to the byte overload are an error instead, as
    // the first pass of the loop in the next test shows.
    EXPECT_EQ(Serializer::Deserialize<UserInfo>(std::string_view()), nullptr);
}

TEST(Serializer, EveryTruncationIsRejected) {
    const platform::Bytes bytes = Serializer::ObjectToByteArraySerialize(FilledProfile());
    // Runs from 0 up to one byte short of the whole, the full length being valid. The lengths
    // stored in the envelope are what reveal a cut inside the name or the fields.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::span<const std::uint8_t> prefix(bytes.data(), length);
        EXPECT_THROW(Serializer::Deserialize<UserInfo>(prefix), SerializerError) << length << " of " << bytes.size();
    }
}

// Builds an envelope by hand, so that each part can be wrong on its own. With "BRSZ", version 1,
// "UserInfo" and "{}" it is 4 + 1 + 2 + 8 + 4 + 2 = 21 bytes.
platform::Bytes Envelope(std::string_view signature, std::uint8_t version, std::string_view name, std::string_view payload) {
    platform::Bytes out(signature.begin(), signature.end());
    out.push_back(version);
    // The name length takes two bytes, high byte first: 8 becomes 00 08.
    out.push_back(static_cast<std::uint8_t>(name.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    // The payload length takes four bytes, again high byte first, so "{}" is preceded by 00 00 00
    // 02.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(payload.size() >> shift));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

TEST(Serializer, GarbageIsRejectedSayingWhy) {
    platform::Bytes trailing = Envelope("BRSZ", 1, "UserInfo", "{}");
    trailing.push_back(0);
    // The first cases break the envelope, the next two the JSON, and the rest give one field a
    // value of the wrong kind, where the message must name that field. 4294967296 is 2^32 and
    // would become 0 if it were cut to 32 bits, so it has to be refused rather than converted.
    const struct {
        const char* what;
        platform::Bytes bytes;
        const char* message;
    } cases[] = {
        {"another signature", Envelope("XXXX", 1, "UserInfo", "{}"), "signature"},
        {"a later format", Envelope("BRSZ", 2, "UserInfo", "{}"), "format version 2"},
        {"another record", Envelope("BRSZ", 1, "StageData", "{}"), "holds a StageData, not a UserInfo"},
        {"bytes after the end", trailing, "after its end"},
        {"fields not JSON", Envelope("BRSZ", 1, "UserInfo", "{gold: 1"), "not JSON"},
        {"fields not an object", Envelope("BRSZ", 1, "UserInfo", "[1, 2]"), "not an object"},
        {"a text where a number belongs", Envelope("BRSZ", 1, "UserInfo", R"({"gold": "lots"})"), "\"gold\""},
        {"a number too big for its field", Envelope("BRSZ", 1, "UserInfo", R"({"cash": 4294967296})"), "\"cash\""},
        {"a fraction in an integer array", Envelope("BRSZ", 1, "UserInfo", R"({"weapon": [1, 0.5]})"), "\"weapon\""},
        {"a number in a flag array", Envelope("BRSZ", 1, "UserInfo", R"({"package": [1]})"), "\"package\""},
        {"an object for a text", Envelope("BRSZ", 1, "UserInfo", R"({"userUUID": {}})"), "\"userUUID\""},
    };
    for (const auto& c : cases) {
        // A plain try is used because the message is checked too; the failure after the call is
        // reached only if nothing was thrown.
        try {
            Serializer::Deserialize<UserInfo>(std::span<const std::uint8_t>(c.bytes));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SerializerError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // Text that is not Base64 raises the same exception type as a bad envelope, so callers need
    // only one handler.
    EXPECT_THROW(Serializer::Deserialize<UserInfo>(std::string_view("not base64!")), SerializerError);
}

TEST(Serializer, ARecordWrittenBeforeAFieldExistedReadsItEmpty) {
    // Only two fields are present; the others must take the defaults of a new profile, such as the
    // country code "UN".
    platform::Bytes old = Envelope("BRSZ", 1, "UserInfo", R"({"gold": 50, "currentMedalTypes": [2, 1]})");
    std::unique_ptr<UserInfo> read = Serializer::Deserialize<UserInfo>(std::span<const std::uint8_t>(old));
    EXPECT_EQ(read->gold, 50);
    EXPECT_EQ(read->countryCode, "UN");
    EXPECT_TRUE(read->isGetStageBonusReward.empty());
    // The medal numbers 2 and 1 become gold and silver, and the list keeps its stored length of
    // two.
    EXPECT_EQ(read->currentMedalTypes, (std::vector<MedalType>{MedalType::Mark_GoldSkull, MedalType::Mark_SilverSkull}));
    EXPECT_EQ(read->dailyRewardItemDate, DateTimeMinValue());
}

TEST(Serializer, StoredArraysAndIndexesAreBroughtWithinTheModel) {
    platform::Bytes stored = Envelope("BRSZ", 1, "UserInfo", R"({
        "weapon": [1], "survivors": [], "currentWeapons": [25], "buyCurrentHPIndex": [1, 1],
        "currentSurvivors": [3, 450, -2], "package": [true], "currentMedalTypes": [0, 7, -1],
        "currentStageIndex": -4})");
    std::unique_ptr<UserInfo> read = Serializer::Deserialize<UserInfo>(std::span<const std::uint8_t>(stored));
    EXPECT_EQ(read->weapon.size(), 20u);
    // The array grows from 1 to 20 elements and keeps the stored one in front.
    EXPECT_EQ(read->weapon[0], 1);
    EXPECT_EQ(read->survivors.size(), 450u);
    ASSERT_EQ(read->currentWeapons.size(), 2u);
    // 25 lies outside 0 to 19. The test asks only for some valid weapon index and leaves open
    // which one.
    EXPECT_GE(read->currentWeapons[0], 0);
    EXPECT_LT(read->currentWeapons[0], 20);
    EXPECT_EQ(read->buyCurrentHPIndex.size(), 10u);
    // 450 is one past the last survivor and -2 is below the first, so both become -1, and the list
    // is then filled with -1 up to six.
    EXPECT_EQ(read->currentSurvivors, (std::vector<int>{3, -1, -1, -1, -1, -1}));
    EXPECT_EQ(read->package.size(), 20u);
    // 0 is a real medal, while 7 and -1 match none and are read as Size.
    EXPECT_EQ(read->currentMedalTypes, (std::vector<MedalType>{MedalType::Mark_BronzeSkull, MedalType::Size, MedalType::Size}));
    EXPECT_EQ(read->currentStageIndex, 0);
}

}  // namespace
}  // namespace game
