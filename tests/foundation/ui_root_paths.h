// Objects of a scene read by their path under its "UI Root", as the game's screen tests read them.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"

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
    // Where the widget on the object lies in the world, shown or not; empty when there is none.
    static engine::Rect WidgetRect(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* widget = object ? object->GetComponent<engine::UIWidget>() : nullptr;
        if (!widget) return {};
        const auto corners = widget->worldCorners();
        return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
};

}  // namespace game::testing
