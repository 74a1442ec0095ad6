/*
 * Passes an object's touch messages on to assignable handlers, giving each the object that got the
 * message; a message with no handler set is ignored.
 */
#include "engine/ui/ui_event_listener.h"

namespace engine {

UIEventListener* UIEventListener::Get(GameObject* object) {
    if (!object) return nullptr;
    // Reusing the listener means that all callers of Get share one set of handlers per object.
    if (UIEventListener* listener = object->GetComponent<UIEventListener>()) return listener;
    return object->AddComponent<UIEventListener>();
}

// Handlers are copied before they run: one may replace itself.
void UIEventListener::OnClick() {
    if (auto f = onClick) f(&gameObject());
}
void UIEventListener::OnPress(bool down) {
    if (auto f = onPress) f(&gameObject(), down);
}
void UIEventListener::OnHover(bool over) {
    if (auto f = onHover) f(&gameObject(), over);
}
void UIEventListener::OnDragStart() {
    if (auto f = onDragStart) f(&gameObject());
}
void UIEventListener::OnDrag(Vector2 delta) {
    if (auto f = onDrag) f(&gameObject(), delta);
}
void UIEventListener::OnDragEnd() {
    if (auto f = onDragEnd) f(&gameObject());
}

}  // namespace engine
