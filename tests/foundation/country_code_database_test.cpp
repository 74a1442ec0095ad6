/*
 * Loads a small country table from JSON and checks lookups by two-letter code and the rejection of
 * bad input. The list is static, so both tests call LoadCountries first to start from the same
 * three entries.
 */
#include <gtest/gtest.h>

#include "foundation/data/game_data_error.h"
#include "foundation/text/country_code_database.h"

namespace game {
namespace {
using nlohmann::json;

void LoadCountries() {
    CountryCodeDatabase::Initialize(json::parse(R"({"countryCode": [
        {"nCode": 410, "name": "Korea, Republic of", "a2Code": "KR", "spriteName": "Flag_KR"},
        {"nCode": 792, "name": "Turkey", "a2Code": "TR", "spriteName": "Flag_TR"},
        {"nCode": 999, "name": "Duplicate", "a2Code": "tr", "spriteName": "Flag_Second"}]})"));
}

TEST(CountryCodeDatabase, FlagLookupIgnoresLetterCase) {
    LoadCountries();
    ASSERT_EQ(CountryCodeDatabase::countryCodeDatas.size(), 3u);
    EXPECT_EQ(CountryCodeDatabase::GetNationalFlagName("kr"), "Flag_KR");
    EXPECT_EQ(CountryCodeDatabase::GetNationalFlagName("Tr"), "Flag_TR");  // the first match wins
    EXPECT_EQ(CountryCodeDatabase::GetCountryCodeData("KR")->nCode, 410);
    // A flag lookup that fails gives the word none, while the record lookup gives null; K shows
    // that part of a code is no match.
    EXPECT_EQ(CountryCodeDatabase::GetNationalFlagName("ZZ"), "none");
    EXPECT_EQ(CountryCodeDatabase::GetNationalFlagName(""), "none");
    EXPECT_EQ(CountryCodeDatabase::GetCountryCodeData("K"), nullptr);
}

TEST(CountryCodeDatabase, ABadFileLeavesTheListAsItWas) {
    LoadCountries();
    EXPECT_THROW(CountryCodeDatabase::Initialize(json::parse(R"({"countries": []})")), GameDataError);
    // Here the shape is right but nCode is a string, so the entry is refused; the three loaded
    // entries must survive both throws.
    EXPECT_THROW(CountryCodeDatabase::Initialize(json::parse(
                     R"({"countryCode": [{"nCode": "410", "name": "Korea", "a2Code": "KR", "spriteName": "Flag_KR"}]})")),
                 GameDataError);
    EXPECT_EQ(CountryCodeDatabase::countryCodeDatas.size(), 3u);
}

}  // namespace
}  // namespace game
