/*
 * Runs the data check on the game's real resources and on copies that each carry one fault.
 * GameFiles reads the files once; Broken copies them, edits the parsed data text and writes it
 * back, so a broken copy enters CheckDataFiles in the same form as the real one. The parameterised
 * test asks that the report fails and that some failure contains the expected text. The tests
 * after it leave the data text alone and vary the atlas, the country list or the local strings
 * instead.
 */
#include "tools/check_data/data_check.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
using game::check::CheckDataFiles;
using game::check::CheckReport;
using game::check::DataFiles;
using nlohmann::json;

// The function-local static reads the files on the first call and shares them afterwards. If
// reading fails, the exception leaves the static uninitialised, so the next call tries again and
// reports the same way.
const DataFiles& GameFiles() {
    static const DataFiles files = [] {
        std::string error;
        // BARRICADE_SOURCE_DIR has to expand to a string literal, because it is joined to
        // "/resources" by literal concatenation.
        auto read = game::check::ReadDataFiles(BARRICADE_SOURCE_DIR "/resources", error);
        if (!read) throw std::runtime_error(error);
        return *read;
    }();
    return files;
}

// The game's own data with one change applied.
DataFiles Broken(const std::function<void(json&)>& breakIt) {
    // The copy keeps the change away from the shared files, so cases cannot affect each other
    // whatever order they run in.
    DataFiles files = GameFiles();
    json document = json::parse(files.data);
    breakIt(document);
    // Dumping may reorder the keys inside an object but keeps the order of arrays, so the row
    // numbers in the expected texts still hold.
    files.data = document.dump();
    return files;
}

// A substring is enough: expected texts can stop before the end of a message, and further failures
// caused by the same change do no harm.
bool Mentions(const CheckReport& report, const std::string& text) {
    return std::any_of(report.failures.begin(), report.failures.end(),
                       [&](const std::string& failure) { return failure.find(text) != std::string::npos; });
}

// Gives the whole list for an assertion message, with a placeholder so that an empty report is
// visible as such.
std::string Listed(const CheckReport& report) {
    std::string all;
    for (const std::string& failure : report.failures) all += "\n  " + failure;
    return all.empty() ? "\n  (no failures)" : all;
}

TEST(DataCheck, TheGameDataPasses) {
    CheckReport report = CheckDataFiles(GameFiles());
    EXPECT_TRUE(report.Passed()) << Listed(report);
}

// One fault and the text it must produce. `what` also becomes the test's name, so it must stay
// unique once punctuation and spaces turn into underscores.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase; without it a parameter would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

class DataCheckFailure : public testing::TestWithParam<BrokenCase> {};

TEST_P(DataCheckFailure, NamesTheSectionRowAndKey) {
    // The change is applied here, inside the test body, so an exception from reading or editing
    // the data fails this one case.
    CheckReport report = CheckDataFiles(Broken(GetParam().breakIt));
    EXPECT_FALSE(report.Passed());
    EXPECT_TRUE(Mentions(report, GetParam().expected)) << "expected \"" << GetParam().expected << "\" in" << Listed(report);
}

// Row numbers count from 0 and match the array index in the lambda. The cases lean on the shipped
// rows: setting the key of row 7 to 6 collides with an existing 6, while 70 leaves 7 without a
// row. Gun type "3" is looked up as GunType3, and "0,,1" splits into "0", an empty piece and "1".
// Non-const operator[] adds missing keys and pads short arrays with null rather than failing, so
// check these indices when tables shrink.
INSTANTIATE_TEST_SUITE_P(
    Rules, DataCheckFailure,
    testing::Values(
        BrokenCase{"decimal where the loader wants an integer",
                   [](json& d) { d["WeaponData"][3]["bulletCount"] = 6.5; },
                   "section \"WeaponData\", row 3, key \"bulletCount\""},
        BrokenCase{"duplicate table key", [](json& d) { d["StageData"][7]["index"] = 6; },
                   "section \"StageData\", row 7, key \"index\": duplicate key 6"},
        BrokenCase{"gap in the table keys", [](json& d) { d["StageData"][7]["index"] = 70; },
                   "StageData key \"index\": no row has 7"},
        BrokenCase{"stage names a group no row has", [](json& d) { d["StageData"][4]["zombieGroupIndex"] = 999; },
                   "section \"StageData\", row 4, key \"zombieGroupIndex\": no ZombieGroupData row has groupIndex 999"},
        BrokenCase{"stage without zombies", [](json& d) { d["StageData"][2]["zombieCount"] = -5; },
                   "section \"StageData\", row 2, key \"zombieCount\": must be above 0"},
        BrokenCase{"start weapon that does not exist", [](json& d) { d["init"]["startWeaponIndex_1"] = 999; },
                   "section \"init\", key \"startWeaponIndex_1\": no WeaponData row has index 999"},
        BrokenCase{"stage template that does not exist", [](json& d) { d["StageData"][3]["prefab"] = "NoSuchStage"; },
                   "section \"StageData\", row 3, key \"prefab\": names Prefabs/StageLevelData/NoSuchStage.json"},
        BrokenCase{"weapon template that does not exist", [](json& d) { d["WeaponData"][2]["prefab"] = "NoSuchGun"; },
                   "section \"WeaponData\", row 2, key \"prefab\": names Prefabs/Weapon/NoSuchGun.json"},
        BrokenCase{"shot sound that does not exist", [](json& d) { d["WeaponData"][1]["shotSoundName"] = "no_such_shot"; },
                   "section \"WeaponData\", row 1, key \"shotSoundName\": names Sound/SFX/no_such_shot.wav"},
        BrokenCase{"boss drawn from a group",
                   [](json& d) {
                       // Every boss row is changed, wherever it stands in the table, which is why
                       // the expected text names no row.
                       for (json& row : d["ZombieGroupData"])
                           if (row["type"] == "Zombie_Boss") row["probability"] = 5;
                   },
                   "key \"probability\": Zombie_Boss is never spawned from a group"},
        BrokenCase{"weapon names a missing damage band", [](json& d) { d["WeaponData"][2]["distanceGroup"] = 40; },
                   "WeaponData row 2 key \"distanceGroup\""},
        BrokenCase{"bundle names a missing weapon", [](json& d) { d["PackageData"][1]["weaponvalue"] = 19; },
                   "PackageData row 1 key \"weaponvalue\""},
        BrokenCase{"gacha percents end below 100",
                   [](json& d) { d["SurvivorGachaData"].back()["per"] = 99; }, "SurvivorGachaData row 2 key \"per\""},
        BrokenCase{"gacha percents not cumulative", [](json& d) { d["SurvivorGachaData"][1]["per"] = 50; },
                   "SurvivorGachaData row 1 key \"per\""},
        BrokenCase{"compose type without a row",
                   [](json& d) {
                       // This must be a reference; erasing from a copy would leave the document as
                       // it was.
                       auto& rows = d["SurvivorComposeData"];
                       // remove_if moves the kept rows forward and erase cuts off the rest, so no
                       // Gold_Ultra row is left however many there were.
                       rows.erase(std::remove_if(rows.begin(), rows.end(),
                                                 [](const json& r) { return r["type"] == "Gold_Ultra"; }),
                                  rows.end());
                   },
                   "SurvivorComposeData key \"type\": no row for Gold_Ultra"},
        BrokenCase{"chapters out of order", [](json& d) { d["StageData"][15]["stageGroup"] = 3; },
                   "StageData row 15 key \"stageGroup\""},
        BrokenCase{"enumeration written as a number", [](json& d) { d["WeaponData"][0]["type"] = "3"; },
                   "Not found Enum-Value : GunType3"},
        BrokenCase{"maker address off the reserved domain",
                   [](json& d) { d["init"]["moreGameURL"] = "https://games.example.com/list.json"; },
                   "init key \"moreGameURL\""},
        BrokenCase{"price key without a string row", [](json& d) { d["ShopData"][0]["localPrice"] = "PRICE_NOWHERE"; },
                   "ShopData row 0 key \"localPrice\""},
        BrokenCase{"start card that does not exist", [](json& d) { d["init"]["startSurvivorIndex"] = "0,,1"; },
                   "init key \"startSurvivorIndex\": piece \"\""},
        BrokenCase{"string row without a language", [](json& d) {
                       // The row gets a known key because the failure names the row by it; the
                       // expected text then does not depend on the shipped strings.
                       d["languageData"][0]["StrKey"] = "TEST_Row";
                       d["languageData"][0].erase("Thai");
                   },
                   "languageData row 0 key \"TEST_Row\": no Thai text"},
        BrokenCase{"string row with one language left empty", [](json& d) {
                       d["languageData"][1]["StrKey"] = "TEST_Row";
                       // The key stays present with empty text, which has its own message, unlike
                       // the erased language in the case before.
                       d["languageData"][1]["Hindi"] = "";
                   },
                   "languageData row 1 key \"TEST_Row\": the Hindi text is empty"}),
    [](const testing::TestParamInfo<BrokenCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores here: "duplicate table key"
        // becomes "duplicate_table_key". The cast matters because isalnum is undefined for
        // negative char values.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// A missing atlas must leave a note in the report, so that a skipped check is not mistaken for one
// that ran.
TEST(DataCheck, SpriteCheckIsSkippedWithoutAnAtlas) {
    DataFiles files = GameFiles();
    files.atlas.reset();
    CheckReport report = CheckDataFiles(files);
    EXPECT_TRUE(std::count(report.notes.begin(), report.notes.end(), "sprite check skipped: Graphics/atlas.json not found"));
}

// Works in two halves: an atlas built from the names in the data has to pass, then the same atlas
// less two sprites has to name both.
TEST(DataCheck, AtlasMustHoldEverySpriteTheDataNames) {
    DataFiles files = GameFiles();
    json data = json::parse(files.data);
    json sprites = json::object();
    // A thumbnail is the weapon's prefab name plus "Thum", as in RifleAK47Thum for row 1. The
    // entries are empty objects, since this test supplies names only.
    for (const json& weapon : data["WeaponData"]) sprites[weapon["prefab"].get<std::string>() + "Thum"] = json::object();
    for (const json& card : data["SurvivorCardData"]) sprites[card["name"].get<std::string>()] = json::object();
    for (const char* mark : {"Mark_BronzeSkull", "Mark_SilverSkull", "Mark_GoldSkull", "Mark_Gold", "Mark_Dia", "Mark_Tnt"})
        sprites[mark] = json::object();
    // Replacing the country list with a single row makes Flag_KR the one flag the atlas needs.
    files.countries = R"({"countryCode": [{"nCode": 410, "name": "Korea", "a2Code": "KR", "spriteName": "Flag_KR"}]})";
    sprites["Flag_KR"] = json::object();

    files.atlas = json{{"sprites", sprites}}.dump();
    CheckReport complete = CheckDataFiles(files);
    // This has to hold first: it shows that the failures looked for below come from the two erased
    // sprites.
    EXPECT_TRUE(complete.Passed()) << Listed(complete);

    sprites.erase("RifleAK47Thum");
    sprites.erase("Flag_KR");
    files.atlas = json{{"sprites", sprites}}.dump();
    CheckReport missing = CheckDataFiles(files);
    EXPECT_TRUE(Mentions(missing, "sprite \"RifleAK47Thum\" (thumbnail of WeaponData row 1)")) << Listed(missing);
    EXPECT_TRUE(Mentions(missing, "sprite \"Flag_KR\" (flag of countryCode row 0 (KR))")) << Listed(missing);
}

// The local strings sit in a file and section of their own; an incomplete row there must be
// reported just as one in languageData is.
TEST(DataCheck, LocalStringRowsAreHeldToTheSameRules) {
    DataFiles files = GameFiles();
    json row = {{"StrKey", "LOCAL_Loading"}};
    // Only two languages are filled in. Other languages may be reported as well, but the test
    // looks for Japanese alone.
    for (const char* language : {"English", "Korean"}) row[language] = "Loading";
    // json::array states that the row is wrapped in an array, which a bare brace list would leave
    // to the library's deduction.
    files.localString = json{{"locallanguageData", json::array({row})}}.dump();
    CheckReport report = CheckDataFiles(files);
    EXPECT_TRUE(Mentions(report, "locallanguageData row 0 key \"LOCAL_Loading\": no Japanese text")) << Listed(report);
}

}  // namespace
