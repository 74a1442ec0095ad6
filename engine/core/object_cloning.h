// Copying object trees: Instantiate, and nested templates inside scene and template files.
#pragma once

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"

namespace engine {

class Scene;

class ObjectBuilder {
public:
    // A quiet copy of `source` and its children (no hooks run): objects, components, their
    // enabled flags and field values; references into the tree point to the copies.
    // `asTemplate` makes the copy part of a template.
    static GameObject* CloneTree(const GameObject& source, Scene* scene, bool asTemplate);

    // A new quiet object (loading).
    static GameObject* NewObject(std::string name, Scene* scene, bool asTemplate);
    static Component* AddQuiet(GameObject& object, const TypeDescriptor& type) { return object.AddComponentQuiet(type); }
    static void SetActiveSelfQuiet(GameObject& object, bool active) { object.activeSelf_ = active; }
    static void AttachQuiet(Transform& parent, GameObject& child) { parent.AttachChild(&child.transform(), -1); }
    static void SetEnabledQuiet(Component& component, bool enabled) { component.enabled_ = enabled; }
    static void AddRootQuiet(Scene& scene, GameObject& root);

private:
    static GameObject* CloneStructure(const GameObject& source, Scene* scene, bool asTemplate, CloneContext& ctx);
    static void CopyFields(const GameObject& source, GameObject& copy, CloneContext& ctx);
};

}  // namespace engine
