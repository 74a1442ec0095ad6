/*
 * Checks how rows of translated text become lookup tables, first on a StringTable alone and then
 * through the two static databases built on it. Rows are parsed from JSON, built for one language,
 * and read back by key. A table holds only the language it was built for, so changing language
 * means building again. The databases keep their table in static state that outlives a test, so
 * each test initialises its own before reading.
 */
#include <gtest/gtest.h>

#include "foundation/data/game_data_error.h"
#include "foundation/text/local_string_database.h"
#include "foundation/text/string_database.h"

namespace game {
namespace {
using nlohmann::json;

json Rows(const char* text) {
    return json::parse(text);
}

// The two lookups differ only for an unknown key: GetString answers with a fixed marker,
// GetStringOrOrgString with the key itself. Both work before any build, when texts() is still
// null.
TEST(StringTable, EmptyBeforeItIsBuilt) {
    StringTable table;
    EXPECT_EQ(table.texts(), nullptr);
    EXPECT_EQ(table.GetString("UI_Gold"), "[STRING]");
    EXPECT_EQ(table.GetStringOrOrgString("UI_Gold"), "UI_Gold");
}

TEST(StringTable, MissingLanguageFallsBackToEnglish) {
    StringTable table;
    table.Build(Rows(R"([{"StrKey": "UI_Gold", "English": "Gold", "Thai": "ทอง"},
                         {"StrKey": "UI_Cash", "English": "Dia"},
                         {"StrKey": "UI_Stage", "English": "Stage", "Thai": 5}])"),
                LanguageType::Thai, "Data/data", "languageData");
    EXPECT_EQ(table.GetString("UI_Gold"), "ทอง");
    EXPECT_EQ(table.GetString("UI_Cash"), "Dia");
    EXPECT_EQ(table.GetString("UI_Stage"), "Stage");  // not a string: the English text
    // The fallback to English is per row. A key with no row at all gets the marker or the key
    // back.
    EXPECT_EQ(table.GetString("UI_None"), "[STRING]");
    EXPECT_EQ(table.GetStringOrOrgString("UI_None"), "UI_None");
}

TEST(StringTable, LaterRowWinsAndRebuildDropsTheOldTable) {
    StringTable table;
    table.Build(Rows(R"([{"StrKey": "K", "English": "first"}, {"StrKey": "K", "English": "second"},
                         {"StrKey": "Old", "English": "old"}])"),
                LanguageType::English, "Data/data", "languageData");
    EXPECT_EQ(table.GetString("K"), "second");
    // A build starts from an empty table and does not merge, which is why "Old" is gone
    // afterwards.
    table.Build(Rows(R"([{"StrKey": "K", "English": "third"}])"), LanguageType::English, "Data/data", "languageData");
    EXPECT_EQ(table.GetString("K"), "third");
    EXPECT_EQ(table.GetString("Old"), "[STRING]");
}

TEST(StringTable, BackslashNBecomesALineBreak) {
    StringTable table;
    // The rows are built in C++ and not parsed from text, so that no JSON escaping stands between
    // the literal and the characters tested. "Escaped" holds a backslash and an n, "Real" a true
    // line break.
    json rows = json::array({{{"StrKey", "Escaped"}, {"English", "one\\ntwo"}},
                             {{"StrKey", "Real"}, {"English", "one\ntwo"}},
                             {{"StrKey", "Double"}, {"English", "a\\\\nb\\n"}}});
    table.Build(rows, LanguageType::English, "Data/data", "languageData");
    EXPECT_EQ(table.GetString("Escaped"), "one\ntwo");
    EXPECT_EQ(table.GetString("Real"), "one\ntwo");
    // The input is a, two backslashes, n, b, one backslash, n. Only the backslash directly before
    // an n is replaced with it, so the first one stays: a doubled backslash does not protect the
    // n.
    EXPECT_EQ(table.GetString("Double"), "a\\\nb\n");
}

TEST(StringTable, ARowWithoutKeyOrEnglishStopsTheBuildKeepingEarlierRows) {
    StringTable table;
    try {
        table.Build(Rows(R"([{"StrKey": "A", "English": "a"}, {"StrKey": "B", "Korean": "b"}, {"StrKey": "C", "English": "c"}])"),
                    LanguageType::German, "Data/data", "languageData");
        // FAIL returns from the test, so the checks after the catch run only if Build threw.
        FAIL() << "no error";
    } catch (const GameDataError& e) {
        // Rows are counted from 0, so 1 is the row of "B". Its Korean text does not help, because
        // English is required whatever language is built.
        EXPECT_EQ(e.row(), 1);
        EXPECT_EQ(e.key(), "English");
    }
    EXPECT_EQ(table.GetString("A"), "a");
    // Rows after the bad one are not read, while "A", which came before it, can still be looked
    // up.
    EXPECT_EQ(table.GetString("C"), "[STRING]");
    EXPECT_THROW(table.Build(Rows(R"([{"English": "no key"}])"), LanguageType::English, "Data/data", "languageData"),
                 GameDataError);
    // The section itself must be an array; a single object is refused even though it has a key.
    EXPECT_THROW(table.Build(Rows(R"({"StrKey": "A"})"), LanguageType::English, "Data/data", "languageData"),
                 GameDataError);
}

TEST(StringDatabase, BuildsFromTheGameDataDocumentInTheUiLanguage) {
    json document = Rows(R"({"languageData": [{"StrKey": "UI_Gold", "English": "Gold", "Korean": "골드"}]})");
    // uiLanguage is a static hook that other tests share, so it is saved here and put back once
    // the table is built. The text stays Korean after that, because the language is read during
    // Initialize and not at each lookup.
    auto saved = StringDatabase::uiLanguage;
    StringDatabase::uiLanguage = [] { return LanguageType::Korean; };
    EXPECT_TRUE(StringDatabase::Initialize(document));
    StringDatabase::uiLanguage = saved;
    EXPECT_EQ(StringDatabase::GetString("UI_Gold"), "골드");
    EXPECT_TRUE(StringDatabase::Initialize(document, LanguageType::English));
    EXPECT_EQ(StringDatabase::GetString("UI_Gold"), "Gold");
    ASSERT_NE(StringDatabase::languages(), nullptr);
    // One entry for each row of the section, whatever number of languages the row has.
    EXPECT_EQ(StringDatabase::languages()->size(), 1u);
    EXPECT_EQ(StringDatabase::GetStringOrOrgString("UI_Missing"), "UI_Missing");
    // A document without a languageData section is an error and does not give an empty table.
    EXPECT_THROW(StringDatabase::Initialize(Rows(R"({"init": {}})"), LanguageType::English), GameDataError);
}

TEST(LocalStringDatabase, ReadsItsOwnSection) {
    json document = Rows(R"({"locallanguageData": [{"StrKey": "LOCAL_Loading", "English": "Loading", "French": "Chargement"}]})");
    EXPECT_TRUE(LocalStringDatabase::Initialize(document, LanguageType::French));
    EXPECT_EQ(LocalStringDatabase::GetString("LOCAL_Loading"), "Chargement");
    // The two databases have separate tables: a key of the main one is unknown here, and the main
    // section cannot stand in for the missing local one.
    EXPECT_EQ(LocalStringDatabase::GetString("UI_Gold"), "[STRING]");
    EXPECT_THROW(LocalStringDatabase::Initialize(Rows(R"({"languageData": []})"), LanguageType::English), GameDataError);
}

}  // namespace
}  // namespace game
