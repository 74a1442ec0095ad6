/*
 * Loads the country table from a JSON resource and looks up rows by two-letter code. Initialize()
 * parses the resource and hands the document to the second overload, which fills the shared list
 * that both lookups scan. Before the first load the list is empty, so lookups give null and
 * "none".
 */
#include "foundation/text/country_code_database.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/data/data_row.h"
#include "foundation/startup/common.h"

namespace game {

namespace {
constexpr std::string_view kPath = "Data/iso3166-1";

// Codes are ASCII; a locale-aware upper case would turn "i" into a dotted capital in Turkish.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Sizes are compared first because std::equal reads as many characters from b as a has. "kr"
// matches "KR", while "K" does not.
bool SameCode(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}
}  // namespace

std::vector<CountryCodeData> CountryCodeDatabase::countryCodeDatas;

bool CountryCodeDatabase::Initialize() {
    const engine::TextAsset* text = Common::ResourceLoad<engine::TextAsset>(kPath, FileType::json);
    if (!text) throw std::runtime_error("resource \"" + std::string(kPath) + "\" not found or unreadable");
    return Initialize(ParseDataText(text->text(), kPath));
}

bool CountryCodeDatabase::Initialize(const nlohmann::json& jsData) {
    if (!jsData.is_object())
        throw GameDataError(std::string(kPath), "", GameDataError::kNoRow, "", "the document is not a JSON object");
    // Rows gather in a local list, so an exception from a bad row leaves the shared list
    // untouched.
    std::vector<CountryCodeData> rows;
    for (const DataRow& row : DataDocument(jsData, kPath).Rows("countryCode")) {
        CountryCodeData country;
        country.nCode = row.Int("nCode");
        country.name = row.Text("name");
        country.a2Code = row.Text("a2Code");
        country.spriteName = row.Text("spriteName");
        rows.push_back(std::move(country));
    }
    // This frees the old rows; pointers from GetCountryCodeData() must not be kept across a
    // reload.
    countryCodeDatas = std::move(rows);
    return true;
}

const CountryCodeData* CountryCodeDatabase::GetCountryCodeData(std::string_view a2Code) {
    for (const CountryCodeData& country : countryCodeDatas)
        if (SameCode(country.a2Code, a2Code)) return &country;
    return nullptr;
}

// An unknown or empty country code still yields a name, so callers need no null test.
std::string CountryCodeDatabase::GetNationalFlagName(std::string_view a2Code) {
    const CountryCodeData* country = GetCountryCodeData(a2Code);
    return country ? country->spriteName : "none";
}

}  // namespace game
