/*
 * Builds the list of sprite names the game data needs and looks each one up in the atlas.
 * ImpliedSprites derives the names from table rows and a few fixed marks, and CheckSprites takes
 * that map and reports the names the atlas lacks.
 */
#include "tools/check_data/sprite_rules.h"

namespace game::check {

std::map<std::string, std::string> ImpliedSprites(const GameDataBase& data,
                                                  const std::vector<CountryCodeData>& countries) {
    std::map<std::string, std::string> sprites;
    // emplace keeps the first entry, so when a daily reward names Mark_Gold, the failure points to
    // that row and not to the currency mark added later.
    auto add = [&](const std::string& name, const std::string& where) { sprites.emplace(name, where); };
    for (const auto& [key, weapon] : data.weaponDatase)
        add(weapon.prefName + "Thum", "thumbnail of WeaponData row " + std::to_string(key));
    for (const auto& [key, card] : data.survivorCardDatase)
        add(card.name, "icon of SurvivorCardData row " + std::to_string(key));
    for (const auto& [day, item] : data.dailyRewardItemDatabase)
        add(item.itemType, "item of DailyMissionData row " + std::to_string(day));
    for (const char* medal : {"Mark_BronzeSkull", "Mark_SilverSkull", "Mark_GoldSkull"}) add(medal, "stage medal");
    for (const char* currency : {"Mark_Gold", "Mark_Dia"}) add(currency, "currency mark");
    for (size_t i = 0; i < countries.size(); ++i)
        add(countries[i].spriteName, "flag of countryCode row " + std::to_string(i) + " (" + countries[i].a2Code + ")");
    return sprites;
}

void CheckSprites(const std::map<std::string, std::string>& implied, const nlohmann::json& atlas,
                  FailureList& failures) {
    auto sprites = atlas.is_object() ? atlas.find("sprites") : atlas.end();
    if (sprites == atlas.end() || !sprites->is_object()) {
        // Stopping here gives one failure for a malformed atlas instead of one for each implied
        // sprite.
        failures.Add("Graphics/atlas.json", FailureList::kNoRow, "sprites", "expected an object keyed by sprite name");
        return;
    }
    for (const auto& [name, where] : implied)
        if (!sprites->contains(name))
            failures.Add("Graphics/atlas.json: sprite \"" + name + "\" (" + where + ") is missing");
}

}  // namespace game::check
