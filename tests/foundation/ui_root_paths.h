// Objects of a scene read by their path under its "UI Root", as the game's screen tests read them.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_label.h"

namespace game::testing {

struct UiRootPaths {
    static engine::GameObject* Find(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        engine::Transform* found = root ? root->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    static std::string Text(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : "<no label>";
    }
};

}  // namespace game::testing
