// Scene and template files: one JSON object tree each.
//
//   {"name": "Barrel", "id": "barrel", "tag": "MapGimmick", "layer": 8, "active": true,
//    "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "BoxCollider", "size": [1, 2, 1]}, {"type": "Barrel", "target": "@player"}],
//    "children": [ ...objects..., {"template": "Prefabs/Effect/Smoke", "name": "Smoke",
//                                  "set": {"AutoDeactive.delayTime": 2, "Sparks": {"active": false}}} ]}
//
// A scene file is {"name": ..., "children": [root objects]}. "@id" and "@id/Child/Path" refer to
// objects of the same file. In a template instance, "set" overrides component fields of the
// instance root ("Type.field") or of a child (a child path whose value holds the same keys plus
// "active", "name", "tag", "layer", "position", "rotation", "scale").
#pragma once

#include "engine/core/type_info.h"

#include <memory>
#include <string>

namespace engine {

struct ResourceFile;

class GameObject;
class Scene;

class ObjectFile {
public:
    // Parses text as JSON; throws LoadError naming the file.
    static Json Parse(const std::string& text, const std::string& displayName);
    // Builds a template (objects of no scene, never active). Throws LoadError.
    static std::unique_ptr<GameObject> BuildTemplate(const Json& root, const std::string& displayName);
    // A template file; engine::RegisterComponents() registers it as the loader of templates.
    static std::unique_ptr<Object> LoadTemplate(const ResourceFile& file);
    // Builds the root objects of a scene file into `scene`; none of their hooks run yet.
    static void BuildScene(const Json& root, const std::string& displayName, Scene& scene);

};

}  // namespace engine
