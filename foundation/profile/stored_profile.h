// Finds the stored local profile at start-up. The store's entry is read first; when it cannot be
// read (damaged, cut, of the wrong kind, or missing from a store that lost it) the same entry as
// the store's backup file held it is tried. Every unreadable copy is reported and kept in the data
// folder before anything can be saved over it; only when no copy reads does a new player start.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/preferences_store.h"

namespace game {

class UserInfo;

class StoredProfile {
public:
    struct Found {
        std::unique_ptr<UserInfo> profile;  // null: a new player
        bool fromBackup = false;            // then it belongs back in the store at once
    };
    static Found Read();

private:
    struct Attempt {
        std::unique_ptr<UserInfo> profile;
        std::string problem;  // why the entry does not read; empty when it did
    };
    static Attempt Decode(const platform::PreferencesStore::Entry& entry);
    // Writes the entry to a file of its own in the data folder; returns its path ("" on failure).
    static std::string KeepAside(const std::string& text, const char* source);
};

}  // namespace game
