/*
 * Reads the key map's JSON into a list of bindings, checking each entry before it is stored, and
 * looks bindings up by key code. Parse throws at the first fault, so a map is returned whole or
 * not at all. LoadResource turns a missing resource or a LoadError into an empty map, so a broken
 * map does not stop its caller.
 */
#include "engine/backend/sdl/key_map.h"

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"

#include <nlohmann/json.hpp>

namespace engine {

KeyMap KeyMap::Parse(const std::string& text, const std::string& displayName) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(displayName + ": not valid JSON: " + e.what());
    }
    if (!root.is_object() || !root.contains("keys") || !root["keys"].is_array())
        throw LoadError(displayName + ": expected {\"keys\": [...]}");
    KeyMap map;
    const nlohmann::json& keys = root["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        const nlohmann::json& entry = keys[i];
        const std::string where = displayName + ": keys[" + std::to_string(i) + "]";
        if (!entry.is_object()) throw LoadError(where + " is not an object");
        if (!entry.contains("key") || !entry["key"].is_string()) throw LoadError(where + ": \"key\" needs a key name");
        if (!entry.contains("object") || !entry["object"].is_string() || entry["object"].get<std::string>().empty())
            throw LoadError(where + ": \"object\" needs an object path");
        const std::string name = entry["key"].get<std::string>();
        const KeyCode key = KeyCodeFromName(name);
        if (key == KeyCode::None) throw LoadError(where + ": no key named '" + name + "'");
        // Find searches the entries accepted so far, so a key occurs once at most and a lookup has
        // a single answer.
        if (map.Find(static_cast<int>(key))) throw LoadError(where + ": the key '" + name + "' is mapped twice");
        map.bindings.push_back({static_cast<int>(key), entry["object"].get<std::string>()});
    }
    return map;
}

KeyMap KeyMap::LoadResource(const std::string& path) {
    std::optional<ResourceFile> file = Resources::Find(path, {".json"});
    if (!file) return {};
    try {
        return Parse(ReadFileBytes(file->file, file->displayName), file->displayName);
    } catch (const LoadError& e) {
        Log::Error(std::string(e.what()));
        return {};
    }
}

// The result points into bindings: it is valid until that vector changes, and its offset from
// data() is the binding's index.
const KeyBinding* KeyMap::Find(int key) const {
    for (const KeyBinding& b : bindings)
        if (b.key == key) return &b;
    return nullptr;
}

}  // namespace engine
