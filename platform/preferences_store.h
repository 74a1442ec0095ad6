// The key-value preferences store: typed string, int and float values by key, kept in memory and
// written to prefs.json in the data folder by an explicit Save.
#pragma once

#include "platform/result.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

class PreferencesStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Reads `folder`/prefs.json once. A file that fails to parse is moved aside with an error in
    // the log and prefs.json.bak (the previous good file) is read instead.
    explicit PreferencesStore(std::filesystem::path folder);

    // A value of another type under the same key is replaced.
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);

    // The stored value, or `defaultValue` when the key is absent or holds another type.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;

    bool HasKey(const std::string& key) const;

    // One entry as stored: its type word ("string", "int" or "float") and its value as text.
    struct Entry {
        std::string type;
        std::string text;
    };
    std::optional<Entry> GetEntry(const std::string& key) const;
    // The entry as prefs.json.bak held it when the store was opened (saves replace the backup
    // file); nothing when the backup is what the store was read from, or has no such entry.
    std::optional<Entry> GetBackupEntry(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store when it changed since the last save: atomically, keeping the previous file as
    // prefs.json.bak. Returns false (with an error in the log) when the file could not be written;
    // the values stay in memory and the next Save tries again.
    bool Save();

    const std::filesystem::path& FilePath() const { return path_; }

private:
    using Value = std::variant<std::string, int, float>;

    bool LoadFile(const std::filesystem::path& path);
    static std::optional<std::map<std::string, Value>> ReadValues(const std::filesystem::path& path, std::string& why);
    static std::optional<Entry> EntryOf(const std::map<std::string, Value>& values, const std::string& key);
    std::string Serialize() const;

    std::filesystem::path path_;
    std::map<std::string, Value> values_;
    std::map<std::string, Value> backupAtOpen_;
    bool dirty_ = false;
};

}  // namespace platform
