/*
 * Turns file texts into one CheckReport of failures and notes. ReadDataFiles gathers the texts and
 * a resource lookup, then CheckDataFiles loads the main data and runs the resource, string, table
 * and sprite checks on it. The string keys found on the way feed the table checks, and the
 * countries feed the sprite check. Only a main data text that does not load ends the run early;
 * problems found after that collect in one FailureList, and absent optional files become notes.
 */
#include "tools/check_data/data_check.h"

#include <exception>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "foundation/data/data_row.h"
#include "foundation/data/game_data_base.h"
#include "foundation/text/country_code_database.h"
#include "tools/check_data/failure_list.h"
#include "tools/check_data/sprite_rules.h"
#include "tools/check_data/string_rules.h"
#include "tools/check_data/table_rules.h"

namespace game::check {

namespace {
// Error lines the loader writes while it reads (enumeration members written as numbers).
class LoggedErrors {
public:
    // The sink captures this, so the object must stay where it is, hence the deleted copies.
    // lines_ is declared before id_ and so already exists when the sink is added.
    LoggedErrors() : id_(engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
                         if (level == engine::LogLevel::Error) lines_.emplace_back(text);
                     })) {}
    ~LoggedErrors() { engine::Log::RemoveSink(id_); }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    int id_;
};

// Gives nullopt when the file cannot be opened, while an empty file gives an empty string and is
// still checked. Binary mode keeps the bytes as they are on disk.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Fills the shared CountryCodeDatabase and returns its rows. A text that does not load adds one
// failure and gives no rows, so no flag sprites are implied.
std::vector<CountryCodeData> LoadCountries(const std::string& text, FailureList& failures) {
    try {
        CountryCodeDatabase::Initialize(ParseDataText(text, "Data/iso3166-1"));
        return CountryCodeDatabase::countryCodeDatas;
    } catch (const std::exception& e) {
        failures.Add(e.what());
        return {};
    }
}
}  // namespace

CheckReport CheckDataFiles(const DataFiles& files) {
    FailureList failures;
    CheckReport report;

    GameDataBase data;
    nlohmann::json document;
    {
        // Lives only for this block, so error lines logged by later checks are not counted as load
        // failures.
        LoggedErrors logged;
        try {
            document = ParseDataText(files.data, "Data/data");
            data.LoadDataFromText(files.data);
        } catch (const std::exception& e) {
            // The later checks need loaded tables, so this one message becomes the whole list of
            // failures and no notes are written.
            report.failures.push_back(e.what());
            return report;
        }
        // Only the first line of a logged text is kept; without a line break find gives npos and
        // substr keeps it all.
        for (const std::string& line : logged.lines())
            failures.Add("Data/data: " + line.substr(0, line.find('\n')) + " (write enumerations by member name)");
    }

    if (files.resourceExists)
        for (const GameDataError& missing : data.MissingResources(files.resourceExists)) failures.Add(missing.what());
    else
        report.notes.push_back("resource names not checked: no resources folder");

    // These keys alone are later accepted as price keys; those of localString are checked but not
    // added. A missing languageData reads as null here and fails as no array.
    std::set<std::string> stringKeys = CheckStringRows(document["languageData"], "languageData", failures);
    // Tested on the raw document because the loaded data holds the mini game as a single record,
    // which cannot show that the table was empty.
    if (document["MiniGameData"].empty()) failures.Add("MiniGameData", FailureList::kNoRow, "", "the table has no rows");
    CheckTables(data, stringKeys, failures);

    if (files.localString) {
        try {
            nlohmann::json local = ParseDataText(*files.localString, "Data/localString");
            auto rows = local.find("locallanguageData");
            if (rows == local.end()) failures.Add("Data/localString", FailureList::kNoRow, "locallanguageData", "missing");
            else CheckStringRows(*rows, "locallanguageData", failures);
        } catch (const std::exception& e) {
            failures.Add(e.what());
        }
    } else {
        report.notes.push_back("Data/localString.json not found; its rows were not checked");
    }

    std::vector<CountryCodeData> countries;
    if (files.countries) countries = LoadCountries(*files.countries, failures);
    else report.notes.push_back("Data/iso3166-1.json not found; no flag sprites were checked");

    if (files.atlas) {
        try {
            // Without country data the list is empty and the other sprites are still checked.
            CheckSprites(ImpliedSprites(data, countries), nlohmann::json::parse(*files.atlas), failures);
        } catch (const nlohmann::json::parse_error& e) {
            failures.Add(std::string("Graphics/atlas.json: not valid JSON: ") + e.what());
        }
    } else {
        report.notes.push_back("sprite check skipped: Graphics/atlas.json not found");
    }

    report.failures = failures.failures();
    report.notes.push_back(std::to_string(data.stageDatase.size()) + " stages, " + std::to_string(data.weaponDatase.size()) +
                           " weapons, " + std::to_string(data.survivorCardDatase.size()) + " survivor cards, " +
                           std::to_string(stringKeys.size()) + " string keys");
    return report;
}

// Sets error only when it returns nullopt, which happens only for an unreadable data.json.
std::optional<DataFiles> ReadDataFiles(const std::string& resourcesRoot, std::string& error) {
    DataFiles files;
    std::optional<std::string> data = ReadFile(resourcesRoot + "/Data/data.json");
    if (!data) {
        error = resourcesRoot + "/Data/data.json cannot be read";
        return std::nullopt;
    }
    files.data = std::move(*data);
    files.localString = ReadFile(resourcesRoot + "/Data/localString.json");
    files.countries = ReadFile(resourcesRoot + "/Data/iso3166-1.json");
    files.atlas = ReadFile(resourcesRoot + "/Graphics/atlas.json");
    // Sounds are made at build time from their recipes in Sound/sounds.json.
    std::set<std::string> sounds;
    if (std::optional<std::string> recipes = ReadFile(resourcesRoot + "/Sound/sounds.json")) {
        // With exceptions off, a malformed text gives a discarded value that is no object, so no
        // sound counts as built and each must exist as a file.
        nlohmann::json clips = nlohmann::json::parse(*recipes, nullptr, false);
        if (clips.is_object() && clips.contains("clips") && clips["clips"].is_object())
            for (const auto& [name, clip] : clips["clips"].items())
                if (clip.is_object() && clip.contains("folder") && clip["folder"].is_string())
                    sounds.insert("Sound/" + clip["folder"].get<std::string>() + "/" + name + ".wav");
    }
    // Captures copies, since the function outlives this call. A clip "shot" in folder "Gun"
    // matches the path "Sound/Gun/shot" with the extension ".wav". The error_code overload makes a
    // missing file return false instead of throwing.
    files.resourceExists = [resourcesRoot, sounds](std::string_view path, std::string_view extension) {
        const std::string file = std::string(path) + std::string(extension);
        std::error_code ec;
        return sounds.contains(file) || std::filesystem::is_regular_file(resourcesRoot + "/" + file, ec);
    };
    return files;
}

}  // namespace game::check
