/*
 * Keeps typed preferences in a map that is read once at construction and written back as a whole
 * by Save. Reading tries the main file, then the backup, then settles for an empty store; a file
 * is accepted complete or not at all. Setters and deletions change memory and raise dirty_, which
 * Save needs to see before it writes. Each JSON entry carries its type word beside its value, so
 * an int and a float with equal values stay distinct across a reload.
 */
#include "platform/preferences_store.h"

#include "engine/core/log.h"
#include "platform/atomic_file.h"
#include "platform/crypto/utf16.h"
#include "platform/log_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace platform {

namespace {
constexpr std::size_t kMaxStoreBytes = 64u << 20;

using Json = nlohmann::json;

// C# strings cannot hold broken UTF-8 and JSON cannot either, so such text is repaired (and said so)
// rather than failing the whole save later.
std::string ValidText(const std::string& text, const std::string& key, const char* what) {
    // Valid text survives the trip through UTF-16 unchanged, so any difference means that
    // something was repaired. The key is repaired again for the log line, as it may be the broken
    // part.
    std::string repaired = Utf16LeToUtf8(Utf8ToUtf16Le(text));
    if (repaired != text)
        engine::Log::Error(std::string("preferences: the ") + what + " of key \"" + LogText(Utf16LeToUtf8(Utf8ToUtf16Le(key))) +
                           "\" is not valid UTF-8; its broken bytes are stored as U+FFFD");
    return repaired;
}

// JSON has no NaN or infinity; they are written as the texts C# prints for them.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Widening to double is exact, so the same float comes back on load; 0.1f is written as
    // 0.10000000149011612.
    return static_cast<double>(value);
}

// Reverses FloatToJson, and also takes whole numbers such as 1. Nothing is returned for a value
// that no float can stand for.
std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        double d = value.get<double>();
        // A finite number beyond the float range, such as 1e39, is refused, because casting it
        // would be undefined behaviour.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<float>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}
}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path folder) : path_(std::move(folder) / kFileName) {
    std::error_code ec;
    const std::filesystem::path backup = path_.string() + ".bak";
    if (std::filesystem::exists(path_, ec)) {
        if (LoadFile(path_)) {
            // Kept for entries that turn out unreadable in the main file; the first save replaces
            // the backup file itself.
            std::string why;
            // A backup that cannot be read counts as empty here, without a log line: the main file
            // loaded, and the backup serves only GetBackupEntry.
            if (std::filesystem::exists(backup, ec)) backupAtOpen_ = ReadValues(backup, why).value_or(decltype(values_){});
            return;
        }
        // Save keeps the file at path_ as the new backup. Moving the damaged one away first keeps
        // it from replacing the good backup at the next save.
        std::filesystem::path aside = MoveAside(path_);
        engine::Log::Error("preferences: " + path_.string() + " is unusable (" +
                           (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside.string()) +
                           "); reading the backup");
    } else if (std::filesystem::exists(backup, ec)) {
        engine::Log::Warning("preferences: " + path_.string() + " is missing; reading the backup");
    } else {
        return;  // first run
    }
    // Reached with the main file unusable or missing; the second case has already found the
    // backup, so this return serves the first.
    if (!std::filesystem::exists(backup, ec)) {
        engine::Log::Error("preferences: there is no backup; starting with an empty store");
        return;
    }
    if (LoadFile(backup)) {
        dirty_ = true;  // the next save writes prefs.json again
        return;
    }
    std::filesystem::path aside = MoveAside(backup);
    engine::Log::Error("preferences: the backup is unusable too" +
                       (aside.empty() ? std::string() : " (kept as " + aside.string() + ")") +
                       "; starting with an empty store");
}

// Replaces values_ only once the whole file has been read and checked. On failure the map is left
// empty, ready for the next candidate.
bool PreferencesStore::LoadFile(const std::filesystem::path& path) {
    std::string why;
    std::optional<std::map<std::string, Value>> loaded = ReadValues(path, why);
    if (!loaded) {
        engine::Log::Error("preferences: cannot read " + path.string() + ": " + why);
        values_.clear();
        return false;
    }
    values_ = std::move(*loaded);
    return true;
}

// Parses and checks a file without touching the store, so it serves both the live values and the
// backup snapshot. One bad entry rejects the whole file, with the reason in `why`.
std::optional<std::map<std::string, PreferencesStore::Value>> PreferencesStore::ReadValues(const std::filesystem::path& path,
                                                                                           std::string& why) {
    auto fail = [&](const std::string& reason) {
        why = reason;
        return std::nullopt;
    };
    Result<std::string> text = ReadFileCapped(path, kMaxStoreBytes);
    if (!text) return fail(text.error);
    Json root = Json::parse(*text.value, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON (a truncated or damaged file)");
    if (!root.is_object()) return fail("the top level is not an object");
    std::map<std::string, Value> loaded;
    for (const auto& [key, entry] : root.items()) {
        const std::string where = "entry \"" + LogText(key) + "\"";
        // The shape is settled before the members are used: exactly two, with these names, and a
        // type word that is a string.
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value") ||
            !entry["type"].is_string())
            return fail(where + " is not {\"type\", \"value\"}");
        const std::string type = entry["type"].get<std::string>();
        const Json& value = entry["value"];
        // The type word and the JSON value must agree. An "int" of 2147483648 fails the range
        // test, is not a "float" either, and so ends in the failure branch; an "int" of 1.0 fails
        // too, as it is not an integer in JSON.
        if (type == "string" && value.is_string()) {
            loaded.emplace(key, value.get<std::string>());
        } else if (type == "int" && value.is_number_integer() &&
                   value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            loaded.emplace(key, static_cast<int>(value.get<std::int64_t>()));
        } else if (std::optional<float> f = type == "float" ? FloatFromJson(value) : std::nullopt) {
            loaded.emplace(key, *f);
        } else {
            return fail(where + " has a value that does not fit its type \"" + LogText(type) + "\"");
        }
    }
    return loaded;
}

// Works on a map passed in, so live values and the backup snapshot are rendered alike.
std::optional<PreferencesStore::Entry> PreferencesStore::EntryOf(const std::map<std::string, Value>& values,
                                                                 const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&it->second)) return Entry{"string", *s};
    if (const auto* i = std::get_if<int>(&it->second)) return Entry{"int", std::to_string(*i)};
    // Uses the same form as the file, so infinity appears as "Infinity" with its JSON quotes,
    // while string entries above are returned bare.
    return Entry{"float", FloatToJson(std::get<float>(it->second)).dump()};
}

std::optional<PreferencesStore::Entry> PreferencesStore::GetEntry(const std::string& key) const {
    return EntryOf(values_, key);
}

std::optional<PreferencesStore::Entry> PreferencesStore::GetBackupEntry(const std::string& key) const {
    return EntryOf(backupAtOpen_, key);
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    // Serialize would throw on invalid UTF-8, so both key and value are repaired before they enter
    // the map.
    values_[ValidText(key, key, "name")] = ValidText(value, key, "value");
    dirty_ = true;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    values_[ValidText(key, key, "name")] = value;
    dirty_ = true;
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    values_[ValidText(key, key, "name")] = value;
    dirty_ = true;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for another type, and nothing is converted: an int 1 read through GetFloat
    // yields the default, not 1.0f.
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

bool PreferencesStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PreferencesStore::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves dirty_ alone, so it causes no write by itself.
    if (values_.erase(key) > 0) dirty_ = true;
}

void PreferencesStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

std::string PreferencesStore::Serialize() const {
    // Starts as an object, so that an empty store is written as {} and not as null, which
    // ReadValues would refuse.
    Json root = Json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* s = std::get_if<std::string>(&value))
            root[key] = {{"type", "string"}, {"value", *s}};
        else if (const auto* i = std::get_if<int>(&value))
            root[key] = {{"type", "int"}, {"value", *i}};
        else
            root[key] = {{"type", "float"}, {"value", FloatToJson(std::get<float>(value))}};
    }
    return root.dump(1) + "\n";
}

bool PreferencesStore::Save() {
    // Skipping an unchanged store also spares the backup, which a needless write would replace
    // with a copy of the current file.
    if (!dirty_) return true;
    // The last argument asks for the previous file to be kept as the backup.
    Status status = WriteFileAtomically(path_, Serialize(), true);
    if (!status) {
        engine::Log::Error("preferences: cannot save: " + status.error);
        return false;
    }
    // Cleared only after a successful write, so a failed save stays pending.
    dirty_ = false;
    return true;
}

}  // namespace platform
