// Small lookups the battle HUD code repeats: a child by path, its component, showing and hiding
// an object that may be missing.
#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace game::hud {

// Walks from a root object down a child path and returns the child or one of its components,
// giving null when the root, the child or the component is missing. The setters build on that
// lookup and do nothing on null, so HUD code can name optional parts without testing each one
// first.
inline engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* found = root->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject* root, std::string_view path) {
    engine::GameObject* child = Child(root, path);
    return child ? child->GetComponent<T>() : nullptr;
}

inline engine::UILabel* ChildLabel(engine::GameObject* root, std::string_view path) {
    return ChildComponent<engine::UILabel>(root, path);
}

inline engine::UISprite* ChildSprite(engine::GameObject* root, std::string_view path) {
    return ChildComponent<engine::UISprite>(root, path);
}

// Compares with the object's own active flag, not its parents' state, and skips SetActive when
// nothing would change.
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

inline void SetChildShown(engine::GameObject* root, std::string_view path, bool shown) {
    SetShown(Child(root, path), shown);
}

inline bool IsShown(const engine::GameObject* object) { return object && object->activeSelf(); }

inline void SetChildText(engine::GameObject* root, std::string_view path, std::string text) {
    if (engine::UILabel* label = ChildLabel(root, path)) label->SetText(std::move(text));
}

}  // namespace game::hud
