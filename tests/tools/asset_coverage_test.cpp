// Every sound the game plays and every texture it loads by path has a recipe. The names come from
// the game code's fixed list and from the data file's weapon, zombie group, stage and bundle rows.
#include "tools/synth/sound_recipe_parser.h"
#include "tools/texgen/texture_recipe_parser.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// The path starts from a directory fixed at compile time, not from the folder the test is started
// in.
const std::filesystem::path kResources = std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources";

// Names that the game code passes to the sound manager itself, and the music tracks.
const char* const kFixedSoundNames[] = {
    "bgm_mainlobby", "bgm_ingame", "bgm_battle",
    "sys_button", "sys_back_button", "sys_coin", "sys_gageprogress", "sys_find_rival",
    "std_ingame_start", "std_clearstage", "std_failstage",
    "std_headshot", "std_zombie_hit", "std_target_wood", "std_gimmick_hit",
    "std_player_hit", "std_zombie_bomb", "std_bosswalking",
    "std_zombie_die", "std_zombie_die_boss",
    "std_BonusGold", "std_BonusHP", "std_BonusInfinitiMagazine",
    "std_bossdefence", "std_tnt_explosive", "std_weapon_open", "gun_mosinnagant_shoot",
    "std_survivor_gacha", "std_survivor_compose", "std_target_default",
};

// The stage map's chapter pictures: the first stage of a chapter names its scene, and some scenes
// share a picture.
std::string ChapterPicture(const std::string& mapSceneName) {
    // Scenes that are not in the table have a picture under their own name. "LastCity_Night" gives
    // "Bridge", while an unlisted name comes back unchanged.
    static const std::map<std::string, std::string> shared = {
        {"Bridge", "Bridge"},       {"LastCity", "Bridge"},         {"LastCity_Night", "Bridge"},
        {"Highway", "Highway"},     {"WarningCity", "Highway"},     {"WarningCity_Big", "Highway"},
        {"WarningCity_Night", "Highway"},
    };
    auto found = shared.find(mapSceneName);
    return found != shared.end() ? found->second : mapSceneName;
}

// Parsing throws when the file is absent or malformed, so the tests check that it exists before
// they call this.
nlohmann::json LoadDataFile() {
    std::ifstream in(kResources / "Data/data.json");
    return nlohmann::json::parse(in);
}

// One name per line, in alphabetical order because the set is sorted, which keeps failure messages
// stable between runs.
std::string Listed(const std::set<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        text += "\n  " + name;
    }
    return text;
}

// Gathers the recipe names and the wanted names separately, then reports the wanted ones that have
// no recipe. Recipes that nothing asks for are not reported.
TEST(AssetCoverage, EverySoundTheGamePlaysHasARecipe) {
    std::set<std::string> recipes;
    for (const auto& clip : tools::LoadSoundRecipes(kResources / "Sound/sounds.json")) {
        recipes.insert(clip.name);
    }
    std::map<std::string, std::string> wanted;  // name -> where it comes from
    // The map holds a name once. If the data file also uses a name from this list, the later
    // assignment replaces the source shown in the failure message.
    for (const char* name : kFixedSoundNames) {
        wanted[name] = "game code";
    }
    bool haveData = std::filesystem::exists(kResources / "Data/data.json");
    if (haveData) {
        nlohmann::json data = LoadDataFile();
        for (const auto& row : data.at("WeaponData")) {
            // `at` throws on a missing column, so a renamed column fails the test instead of
            // quietly shrinking the list of wanted sounds.
            for (const char* key : {"shotSoundName", "slidBackSoundName", "reloadSoundName"}) {
                wanted[row.at(key).get<std::string>()] = std::string("WeaponData ") + key;
            }
        }
        for (const auto& row : data.at("ZombieGroupData")) {
            wanted[row.at("dieSoundName").get<std::string>()] = "ZombieGroupData dieSoundName";
        }
    }
    // This must follow the data rows, since they are what can bring the name in. The recipe parser
    // rejects a clip called "none", so leaving it here would report a sound that can't be
    // supplied.
    wanted.erase("none");  // plays nothing

    std::set<std::string> missing;
    for (const auto& [name, source] : wanted) {
        if (!recipes.contains(name)) {
            missing.insert(name + " (" + source + ")");
        }
    }
    // The check comes before the skip, so a missing name from the fixed list still fails the test
    // when there is no data file.
    EXPECT_TRUE(missing.empty()) << "sounds without a recipe in resources/Sound/sounds.json:" << Listed(missing);
    if (!haveData) {
        GTEST_SKIP() << "resources/Data/data.json is not there yet; only the game code's names were checked";
    }
}

// Works like the sound test, but the wanted paths are built from naming patterns: fixed icons,
// digits, chapter pictures and bundle pictures. Paths carry no file extension, as in the recipe
// file.
TEST(AssetCoverage, EveryTextureTheGameLoadsHasARecipe) {
    std::set<std::string> recipes;
    for (const auto& recipe : tools::LoadTextureRecipes(kResources / "Graphics/textures.json")) {
        recipes.insert(recipe.path);
    }
    std::set<std::string> wanted = {"Graphics/Texture/man_icon_blue", "Graphics/Texture/man_icon_red"};
    // Three pictures for each digit make 30 paths, for example "Graphics/Materials/Damage_7".
    for (int digit = 0; digit <= 9; ++digit) {
        wanted.insert("Graphics/Materials/number_" + std::to_string(digit));
        wanted.insert("Graphics/Materials/Damage_" + std::to_string(digit));
        wanted.insert("Graphics/Texture/GooglePlayerIcon/icon_" + std::to_string(digit));
    }
    bool haveData = std::filesystem::exists(kResources / "Data/data.json");
    if (haveData) {
        nlohmann::json data = LoadDataFile();
        std::set<int> chaptersSeen;
        for (const auto& row : data.at("StageData")) {
            // `insert(...).second` is true only when the group is new, so just the first row of
            // each stage group counts. If two rows have stageGroup 3, only the mapname of the
            // earlier one picks the picture; the order of the rows in the data file matters.
            if (chaptersSeen.insert(row.at("stageGroup").get<int>()).second) {
                wanted.insert("Graphics/MapLobbyBackground/" + ChapterPicture(row.at("mapname").get<std::string>()));
            }
        }
        for (const auto& row : data.at("PackageData")) {
            // The row's index is part of the file name: index 2 wants "Graphics/Texture/package2".
            wanted.insert("Graphics/Texture/package" + std::to_string(row.at("index").get<int>()));
        }
    }
    std::set<std::string> missing;
    for (const auto& path : wanted) {
        if (!recipes.contains(path)) {
            missing.insert(path);
        }
    }
    EXPECT_TRUE(missing.empty()) << "textures without a recipe in resources/Graphics/textures.json:" << Listed(missing);
    // Without data the result is a skip rather than a pass, so the report shows that the check was
    // partial.
    if (!haveData) {
        GTEST_SKIP() << "resources/Data/data.json is not there yet; chapter and bundle pictures were not checked";
    }
}

}  // namespace
