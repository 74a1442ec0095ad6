/*
 * Goes from the store's entry to the backup's and hands back the first one that decodes to a
 * profile. An entry passes a kind check, the stored-value decoding and the deserializer, and a
 * failure on the way comes back as text, so one bad copy does not stop the search. Nothing is
 * written to the store here; UserInfo::LoadData acts on the result and does the saving.
 */
#include "foundation/profile/stored_profile.h"

#include <filesystem>

#include "foundation/profile/security_player_prefs.h"
#include "foundation/profile/serializer.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "foundation/util/debug.h"
#include "platform/atomic_file.h"
#include "platform/log_text.h"
#include "platform/platform.h"

namespace game {

// A null profile comes with the reason. Only SerializerError is turned into a problem text; other
// exceptions pass to the caller.
StoredProfile::Attempt StoredProfile::Decode(const platform::PreferencesStore::Entry& entry) {
    if (entry.type != "string") return {nullptr, "the entry holds a " + entry.type + ", not a text"};
    if (entry.text.empty()) return {nullptr, "the entry is empty"};
    platform::Result<std::string> text = SecurityPlayerPrefs::DecodeStoredValue(entry.text);
    if (!text) return {nullptr, text.error};
    try {
        std::unique_ptr<UserInfo> profile = Serializer::Deserialize<UserInfo>(*text.value);
        // Deserialize gives null, not an exception, when the decoded text is empty.
        if (!profile) return {nullptr, "the entry holds no profile"};
        return {std::move(profile), ""};
    } catch (const SerializerError& e) {
        return {nullptr, platform::LogText(e.what())};
    }
}

std::string StoredProfile::KeepAside(const std::string& text, const char* source) {
    const platform::DataFolder& folder = platform::Current().DataFolder();
    const std::string stem = std::string("unreadable-profile-") + source + "-" + std::to_string(UnixMilliseconds(Common::NowTime()));
    std::filesystem::path file = folder.File(stem + ".txt");
    std::error_code ec;
    // Two copies kept in the same millisecond must not overwrite each other: the second ends in
    // "-2", the next in "-3". With an error code passed, `exists` gives false on failure, which
    // ends the loop.
    for (int copy = 2; std::filesystem::exists(file, ec); ++copy) file = folder.File(stem + "-" + std::to_string(copy) + ".txt");
    return platform::WriteFileAtomically(file, text) ? file.string() : "";
}

StoredProfile::Found StoredProfile::Read() {
    platform::PreferencesStore& store = platform::Current().Preferences();
    const std::string name = SecurityPlayerPrefs::StoredName(UserInfo::kStoreKey);
    const std::string storeFile = store.FilePath().string();
    const std::string backupFile = storeFile + ".bak";

    std::optional<platform::PreferencesStore::Entry> entry = store.GetEntry(name);
    if (entry) {
        Attempt read = Decode(*entry);
        if (read.profile) return {std::move(read.profile), false};
        const std::string kept = KeepAside(entry->text, "store");
        Debug::LogError("The stored profile in " + storeFile + " cannot be read (" + read.problem + "); " +
                        (kept.empty() ? "no copy of it could be kept" : "it was kept in " + kept) + ". Trying " +
                        backupFile + ".");
    }
    std::optional<platform::PreferencesStore::Entry> backup = store.GetBackupEntry(name);
    if (!backup) {
        // With neither an entry nor a backup the return is silent, as that is an ordinary first
        // start and not a loss.
        if (entry) Debug::LogError("The backup holds no profile either; a new profile replaces it.");
        return {};  // nothing stored: a new player
    }
    Attempt read = Decode(*backup);
    if (!read.profile) {
        const std::string kept = KeepAside(backup->text, "backup");
        Debug::LogError("The stored profile in " + backupFile + " cannot be read either (" + read.problem + "); " +
                        (kept.empty() ? "no copy of it could be kept" : "it was kept in " + kept) +
                        ". A new profile replaces it.");
        return {};
    }
    if (!entry) Debug::LogError("The profile is missing from " + storeFile + "; the one in " + backupFile + " is used.");
    else Debug::LogError("The profile in " + backupFile + " is used.");
    // The flag makes LoadData save at once even if the profile needed no repair.
    return {std::move(read.profile), true};
}

}  // namespace game
