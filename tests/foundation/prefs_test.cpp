/*
 * Exercises settings that are stored together with an MD5 tag and the index of the check word used
 * for it. Values go in through Prefs, and tests then read or alter the platform's raw store to see
 * whether a mismatch is noticed and the default used instead. Prefs keeps static state, so the
 * fixture initializes it afresh for each test and puts the date function back afterwards. A
 * temporary platform supplies the store and its file.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/profile/encrypted_player_prefs.h"
#include "foundation/profile/prefs.h"
#include "foundation/profile/security_player_prefs.h"
#include "foundation/util/built_in_secrets.h"
#include "platform/crypto/md5.h"
#include "tests/foundation/temporary_platform.h"

namespace game {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and may still be set from an earlier test. Clearing it makes
        // Initialize run again, so cached words from another store are not carried over.
        Prefs::init = false;
        Prefs::Initialize();
    }
    // Tests replace this function to move the date, and the change would otherwise leak into later
    // tests.
    void TearDown() override { Prefs::today = savedToday; }

    platform::PreferencesStore& store() { return platform::Current().Preferences(); }
    nlohmann::json FileOnDisk() {
        std::ifstream file(folder.root() / platform::PreferencesStore::kFileName);
        // With exceptions turned off, unreadable text gives a discarded value instead of a throw.
        // That value is not an object, so the caller's is_object() check catches it.
        return nlohmann::json::parse(file, nullptr, false);
    }
    // The tag recomputed from the configured phrase and words with the platform's MD5.
    static std::string ExpectedTag(std::string_view type, int keyIndex, std::string_view value) {
        // The tagged text joins type, phrase, word and value with underscores, so an int 3 is
        // tagged as "int_<phrase>_<word>_3". Since the type is part of it, the same value text
        // under another type gets a different tag.
        return platform::Md5Hex(std::string(type) + "_" + std::string(built_in_secrets::kPrefsPrivatePhrase) + "_" +
                                std::string(built_in_secrets::kPrefsCheckWords[keyIndex]) + "_" + std::string(value));
    }

    testing::TemporaryPlatform folder;
    std::string (*savedToday)() = Prefs::today;
};

TEST_F(PrefsTest, EachValueIsStoredWithItsTagAndWordIndex) {
    Prefs::SetString(PrefsKeys::Language, "Korean");
    Prefs::SetInt(PrefsKeys::ReviewPopupShowCount, 3);
    Prefs::SetFloat(PrefsKeys::TriggerValues, 1.5f);
    const struct {
        const char* name;
        const char* type;
        // This is the text that goes into the tag, which can differ from what is stored: the float
        // 1.5 is tagged as "1500".
        std::string valueText;
    } cases[] = {{"Language", "string", "Korean"}, {"ReviewPopupShowCount", "int", "3"}, {"TriggerValues", "float", "1500"}};
    for (const auto& c : cases) {
        // The fallback of -1 makes a missing index fail the range check. That check must end the
        // test, because the index picks an element of the word array next.
        int index = store().GetInt(std::string(c.name) + "_used_key", -1);
        ASSERT_GE(index, 0) << c.name;
        ASSERT_LE(index, 4) << c.name;
        EXPECT_EQ(store().GetString(std::string(c.name) + "_encryption_check", ""), ExpectedTag(c.type, index, c.valueText)) << c.name;
    }
    EXPECT_EQ(store().GetString("Language", ""), "Korean");
    EXPECT_EQ(store().GetInt("ReviewPopupShowCount", 0), 3);
}

// Pasted from `openssl md5` of "string_<phrase>_<word>_True" for the configured defaults.
TEST_F(PrefsTest, DefaultPhraseAndWordsGiveTheKnownTags) {
    // The digests below hold for the default phrase alone, so a build with its own phrase skips
    // the test instead of failing it.
    if (built_in_secrets::kPrefsPrivatePhrase != "Barricade|holds~the=line#27")
        GTEST_SKIP() << "this build configures its own settings secrets";
    // The position in this list is the word index. The word can change from one write to the next,
    // so the stored index decides which digest to compare with.
    const char* known[] = {"27572eaf14f5403fd7ca2a5ff0271480", "646680f0ce0b03276dfb33bb8eb38710",
                           "6ae031f40ee46f0cce51a3834371c7f0", "d47d0caed042b9445d29be10bd7a9287",
                           "1baf325d3ef78caa43d5f27274ef2c37"};
    Prefs::SetBoolean(PrefsKeys::SettingSFX, true);
    int index = store().GetInt("SettingSFX_used_key", -1);
    ASSERT_GE(index, 0);
    EXPECT_EQ(store().GetString("SettingSFX_encryption_check", ""), known[index]);
}

TEST_F(PrefsTest, AStringSettingReachesTheFileWithItsTag) {
    Prefs::SetString(PrefsKeys::Language, "Thai");
    // The file is read before any restart or explicit save, so SetString itself must have brought
    // the entries to disk.
    nlohmann::json file = FileOnDisk();
    ASSERT_TRUE(file.is_object());
    const std::string text = file.dump();
    for (const char* entry : {"\"Language\"", "\"Language_encryption_check\"", "\"Language_used_key\""})
        EXPECT_NE(text.find(entry), std::string::npos) << entry << " missing from " << text;
    folder.Restart();
    EXPECT_EQ(Prefs::GetString(PrefsKeys::Language, ""), "Thai");
}

TEST_F(PrefsTest, AFreshInstallStoresTheDefaultOfTheFirstReader) {
    // Reading a missing setting also writes the default, with its tag, so a getter can change the
    // store.
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::SettingBGM, true));
    EXPECT_EQ(store().GetString("SettingBGM", ""), "True");
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::SettingBGM, false));  // now stored, the default no longer counts

    // Whoever reads Vibrate first on a fresh install decides it.
    for (bool firstDefault : {true, false}) {
        // Deleting the setting makes each round start like a fresh install. The second read passes
        // the opposite default and must still return the first one.
        Prefs::Delete(PrefsKeys::Vibrate);
        EXPECT_EQ(Prefs::GetBoolean(PrefsKeys::Vibrate, firstDefault), firstDefault);
        EXPECT_EQ(Prefs::GetBoolean(PrefsKeys::Vibrate, !firstDefault), firstDefault);
        EXPECT_EQ(store().GetString("Vibrate", ""), firstDefault ? "True" : "False");
    }
}

TEST_F(PrefsTest, AHandEditedValueReadsAsTheDefaultAndIsWrittenBack) {
    Prefs::SetBoolean(PrefsKeys::Vibrate, false);
    // Writing straight to the store bypasses the tagging, so the value now says "True" while the
    // tag still belongs to "False".
    store().SetString("Vibrate", "True");
    EXPECT_FALSE(Prefs::GetBoolean(PrefsKeys::Vibrate, false));
    EXPECT_EQ(store().GetString("Vibrate", ""), "False");
    // The default written back carries a valid tag again, so it is accepted here and the new
    // default of true is not used.
    EXPECT_FALSE(Prefs::GetBoolean(PrefsKeys::Vibrate, true));
}

TEST_F(PrefsTest, BrokenChecksReadAsTheDefault) {
    store().SetInt("ReviewPopupShowCount", 5);  // a value without its tag
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::ReviewPopupShowCount, 0), 0);

    Prefs::SetInt(PrefsKeys::ReviewPopupShowCount, 5);
    // Valid indexes run from 0 to 4, so -1 and 5 lie just outside. They must lead to the default
    // instead of an access beyond the words.
    for (int badIndex : {-1, 5, 99}) {
        store().SetInt("ReviewPopupShowCount_used_key", badIndex);
        EXPECT_EQ(Prefs::GetInt(PrefsKeys::ReviewPopupShowCount, 0), 0) << badIndex;
    }
    Prefs::SetString(PrefsKeys::PackageTodayNoShow, "Hide");
    // The tag has the right length and digits but the wrong content, so a check of its form alone
    // would accept it.
    store().SetString("PackageTodayNoShow_encryption_check", "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Prefs::GetString(PrefsKeys::PackageTodayNoShow, "Show"), "Show");
    // A tagged text that is no boolean is as good as none.
    Prefs::SetString(PrefsKeys::ApplyPrivate, "maybe");
    // "maybe" passes the tag check and then fails to parse as a boolean. The default is returned
    // and also replaces the stored text.
    EXPECT_FALSE(Prefs::GetBoolean(PrefsKeys::ApplyPrivate, false));
    EXPECT_EQ(store().GetString("ApplyPrivate", ""), "False");
}

TEST_F(PrefsTest, BooleansParseInAnyLetterCase) {
    Prefs::SetString(PrefsKeys::isFirstPlay, "fALSE");
    EXPECT_FALSE(Prefs::GetBoolean(PrefsKeys::isFirstPlay, true));
    Prefs::SetString(PrefsKeys::isFirstPlay, "TRUE");
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::isFirstPlay, false));
}

TEST_F(PrefsTest, RewritesDrawTheirWordAnewAndAllReadBack) {
    std::set<int> indexes;
    for (int i = 0; i < 60; ++i) {
        Prefs::SetInt(PrefsKeys::ReviewPopupShowCount, i);
        indexes.insert(store().GetInt("ReviewPopupShowCount_used_key", -1));
        // Reading back after every write shows that value, tag and index are replaced together; a
        // leftover index would select the wrong word for the new tag.
        ASSERT_EQ(Prefs::GetInt(PrefsKeys::ReviewPopupShowCount, -1), i);
    }
    // Sixty writes that all drew the same one of five words would be next to impossible with an
    // even draw, so more than one index is expected.
    EXPECT_GT(indexes.size(), 1u);
    // The set is sorted, so checking its first and last elements covers the whole range.
    EXPECT_TRUE(*indexes.begin() >= 0 && *indexes.rbegin() <= 4);
}

TEST_F(PrefsTest, FloatsAreTaggedByThousandthsRoundedDown) {
    EXPECT_EQ(EncryptedPlayerPrefs::FloatTagText(1.5f), "1500");
    EXPECT_EQ(EncryptedPlayerPrefs::FloatTagText(0.1234f), "123");
    EXPECT_EQ(EncryptedPlayerPrefs::FloatTagText(0.1239f), "123");
    // Rounding goes down, not towards zero: -0.0005 times 1000 is -0.5, which becomes -1, where
    // plain truncation would give 0.
    EXPECT_EQ(EncryptedPlayerPrefs::FloatTagText(-0.0005f), "-1");
    Prefs::SetFloat(PrefsKeys::TriggerValues, 0.1239f);
    int index = store().GetInt("TriggerValues_used_key", -1);
    // 0.1234 and 0.1239 share the tag text "123", so the tag does not tell them apart. The stored
    // value keeps its full precision, as the next check shows.
    EXPECT_EQ(store().GetString("TriggerValues_encryption_check", ""), ExpectedTag("float", index, "123"));
    EXPECT_EQ(Prefs::GetFloat(PrefsKeys::TriggerValues, 0), 0.1239f);
}

TEST_F(PrefsTest, NewMarksUseOneBitPerIndexWithBitZeroHighest) {
    EXPECT_TRUE(Prefs::IsNewUnit(32));
    Prefs::SetShowedUnit(32);
    EXPECT_FALSE(Prefs::IsNewUnit(32));
    EXPECT_TRUE(Prefs::IsNewUnit(33));
    EXPECT_TRUE(Prefs::IsNewUnit(0));
    // Unit 32 is the first index of the second word, as 32 / 32 = 1 and 32 % 32 = 0. A set bit
    // means new, so showing the unit clears the top bit of an all-ones word and leaves 0x7FFFFFFF.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("NewUnit1", 0), 0x7FFFFFFF);
    Prefs::SetShowedUnit(33);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("NewUnit1", 0), 0x7FFFFFFE);
    // Skills keep their own words; the cache is rebuilt from storage after Initialize.
    EXPECT_TRUE(Prefs::IsNewSkill(32));
    Prefs::init = false;
    Prefs::Initialize();
    EXPECT_FALSE(Prefs::IsNewUnit(32));
    EXPECT_FALSE(Prefs::IsNewUnit(33));
    EXPECT_TRUE(Prefs::IsNewUnit(34));
}

TEST_F(PrefsTest, NoticeBannersAreListedForTodayOnly) {
    // A lambda without captures converts to the plain function pointer that `today` is. The date
    // it returns becomes the first entry of the stored list.
    Prefs::today = [] { return std::string("20260101"); };
    Prefs::AddNoticeBanerStopShowToday(4);
    Prefs::AddNoticeBanerStopShowToday(9);
    EXPECT_EQ(Prefs::GetString(PrefsKeys::NoticeBannerStopShowToday, ""), "20260101,4,9");
    // The stored date still equals today, so the clean-up leaves the list alone.
    Prefs::NoticeBanerStopShowTodayCheckDel();
    EXPECT_EQ(Prefs::GetString(PrefsKeys::NoticeBannerStopShowToday, ""), "20260101,4,9");
    Prefs::today = [] { return std::string("20260102"); };
    // The list begins with 20260101 but today is 20260102, so adding starts a new list and drops
    // banners 4 and 9.
    Prefs::AddNoticeBanerStopShowToday(5);
    EXPECT_EQ(Prefs::GetString(PrefsKeys::NoticeBannerStopShowToday, ""), "20260102,5");
    Prefs::today = [] { return std::string("20260103"); };
    Prefs::NoticeBanerStopShowTodayCheckDel();
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("NoticeBannerStopShowToday"));
    // The tag has to go together with the value, or it would stay behind in the store without a
    // setting.
    EXPECT_FALSE(store().HasKey("NoticeBannerStopShowToday_encryption_check"));
}

TEST_F(PrefsTest, ResetKeepsTheLanguageAndBundleSettingsOnly) {
    Prefs::SetString(PrefsKeys::Language, "German");
    Prefs::SetString(PrefsKeys::ClientBundleVersion, "7");
    Prefs::SetInt(PrefsKeys::VoiceDataDownload, 2);
    Prefs::SetBoolean(PrefsKeys::SettingBGM, false);
    SecurityPlayerPrefs::SetString("Userinfo", "profile");
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString(PrefsKeys::Language, ""), "German");
    EXPECT_EQ(Prefs::GetString(PrefsKeys::ClientBundleVersion, ""), "7");
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::VoiceDataDownload, 0), 2);
    // Both flags are read with the opposite default, so the results must come from values that
    // Reset itself stored.
    EXPECT_FALSE(Prefs::GetBoolean(PrefsKeys::FirstRunApp, true));
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::IntroMove, false));
    // The stored false is gone, so the default of true is returned.
    EXPECT_TRUE(Prefs::GetBoolean(PrefsKeys::SettingBGM, true));
    EXPECT_EQ(SecurityPlayerPrefs::GetString("Userinfo", "gone"), "gone");
}

}  // namespace
}  // namespace game
