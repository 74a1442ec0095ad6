// Touch messages of one object as functions set from code:
//   UIEventListener::Get(button)->onPress = [this](GameObject* go, bool down) { ... };
#pragma once

#include "engine/core/behaviour.h"

#include <functional>

namespace engine {

class UIEventListener : public Behaviour {
public:
    std::function<void(GameObject*)> onClick;
    std::function<void(GameObject*, bool)> onPress;
    std::function<void(GameObject*, bool)> onHover;
    std::function<void(GameObject*)> onDragStart;
    std::function<void(GameObject*, Vector2)> onDrag;  // screen pixels
    std::function<void(GameObject*)> onDragEnd;
    Value parameter;  // for the handlers' own use

    // The object's listener, added when it has none.
    static UIEventListener* Get(GameObject* object);

    void OnClick();
    void OnPress(bool down);
    void OnHover(bool over);
    void OnDragStart();
    void OnDrag(Vector2 delta);
    void OnDragEnd();

    static void Describe(TypeInfo<UIEventListener>& t) {
        t.Method("OnClick", &UIEventListener::OnClick)
            .Method("OnPress", &UIEventListener::OnPress)
            .Method("OnHover", &UIEventListener::OnHover)
            .Method("OnDragStart", &UIEventListener::OnDragStart)
            .Method("OnDrag", &UIEventListener::OnDrag)
            .Method("OnDragEnd", &UIEventListener::OnDragEnd);
    }
};

}  // namespace engine
