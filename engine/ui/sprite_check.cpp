/*
 * Walks the JSON object trees of the scene and prefab files and collects sprite names that the
 * atlas does not have. FindMissingSprites lists and parses the files, then hands each root to one
 * Scanner, which visits components, overrides and children recursively and builds a readable path
 * on the way down. Component fields and overrides both end in Check, which appends to the caller's
 * result list.
 */
#include "engine/ui/sprite_check.h"

#include "engine/io/object_file.h"
#include "engine/io/resources.h"

#include <array>
#include <set>

namespace engine {

namespace {

// A component type paired with one field to check; a type with several sprite fields takes one row
// for each.
struct SpriteField {
    const char* type;
    const char* field;
};

// The fields of the engine's UI types that hold sprite names.
constexpr std::array<SpriteField, 5> kSpriteFields{{{"UISprite", "spriteName"},
                                                     {"UIButton", "normalSprite"},
                                                     {"UIButton", "hoverSprite"},
                                                     {"UIButton", "pressedSprite"},
                                                     {"UIButton", "disabledSprite"}}};

class Scanner {
public:
    // Both references are kept, so the atlas and the result list must outlive the scanner.
    Scanner(const UIAtlas& atlas, std::vector<SpriteUse>& out) : atlas_(atlas), out_(out) {}

    void Object(const Json& object, const std::string& file, const std::string& path) {
        if (!object.is_object()) return;
        const std::string name = object.value("name", std::string("?"));
        // The path grows by one name per level: "Icon" below "UI Root/Tab" becomes "UI
        // Root/Tab/Icon". An object without a name shows as "?".
        const std::string here = path.empty() ? name : path + "/" + name;
        if (auto components = object.find("components"); components != object.end() && components->is_array())
            for (const Json& c : *components) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
                const std::string type = c["type"].get<std::string>();
                // The loop goes on after a match because UIButton has four rows.
                for (const SpriteField& f : kSpriteFields)
                    if (type == f.type) Check(c, f.field, file + ": " + here + ": " + type + "." + f.field);
            }
        if (auto set = object.find("set"); set != object.end()) Overrides(*set, file, here);
        if (auto children = object.find("children"); children != object.end() && children->is_array())
            for (const Json& child : *children) Object(child, file, here);
    }

private:
    // "Type.field" keys, or child paths holding such keys.
    void Overrides(const Json& set, const std::string& file, const std::string& here) {
        if (!set.is_object()) return;
        for (auto it = set.begin(); it != set.end(); ++it) {
            // An object value means the key is a child path, so it joins the path and the search
            // goes one level deeper; other values are compared with the "Type.field" names.
            if (it->is_object()) {
                Overrides(*it, file, here + "/" + it.key());
                continue;
            }
            for (const SpriteField& f : kSpriteFields)
                if (it.key() == std::string(f.type) + "." + f.field) Check(set, it.key().c_str(), file + ": " + here + ": " + it.key());
        }
    }

    void Check(const Json& holder, const char* key, const std::string& where) {
        auto it = holder.find(key);
        if (it == holder.end() || !it->is_string()) return;
        const std::string sprite = it->get<std::string>();
        // An empty name is not reported as missing.
        if (sprite.empty() || atlas_.Has(sprite)) return;
        // The location is part of the key, so a sprite missing in two places gives two entries,
        // while same-named siblings that lack the same sprite give one.
        if (seen_.insert(sprite + "\n" + where).second) out_.push_back({sprite, where});
    }

    const UIAtlas& atlas_;
    std::vector<SpriteUse>& out_;
    std::set<std::string> seen_;
};

}  // namespace

std::vector<SpriteUse> FindMissingSprites(const UIAtlas& atlas) {
    std::vector<SpriteUse> missing;
    Scanner scanner(atlas, missing);
    for (const char* folder : {"Scenes", "Prefabs"})
        for (const std::string& path : Resources::List(folder, {".json"})) {
            const auto file = Resources::Find(path, {".json"});
            if (!file) continue;
            Json root;
            try {
                root = ObjectFile::Parse(ReadFileBytes(file->file, file->displayName), file->displayName);
            } catch (const LoadError&) {
                continue;  // a broken file is the loader's to report
            }
            scanner.Object(root, file->displayName, "");
        }
    return missing;
}

}  // namespace engine
