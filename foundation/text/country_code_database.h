// The ISO 3166-1 countries with their flag sprites, from "Data/iso3166-1".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct CountryCodeData {
    int nCode = 0;  // numeric code
    std::string name;
    std::string a2Code;  // alpha-2 code
    std::string spriteName;  // flag sprite
};

class CountryCodeDatabase {
public:
    static std::vector<CountryCodeData> countryCodeDatas;  // in file order

    // Reads "Data/iso3166-1" and replaces the list by its "countryCode" rows; returns true.
    // Throws when the resource is missing, is no JSON, or a row breaks the layout; the list is
    // then left as it was.
    static bool Initialize();
    static bool Initialize(const nlohmann::json& jsData);

    // The first row whose alpha-2 code matches regardless of letter case; null when none.
    static const CountryCodeData* GetCountryCodeData(std::string_view a2Code);
    // Its flag sprite, or "none".
    static std::string GetNationalFlagName(std::string_view a2Code);
};

}  // namespace game
