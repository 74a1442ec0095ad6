/*
 * Keeps an on/off state and its sprite's alpha in step, and switches off the rest of a group
 * through the same Set that a click uses.
 */
#include "engine/ui/ui_toggle.h"

#include "engine/ui/ui_widget.h"

namespace engine {

namespace {
UIToggle* gCurrent = nullptr;
}

UIToggle* UIToggle::current() { return gCurrent; }

void UIToggle::Awake() {
    value_ = !startsActive;  // so that Set shows the starting state
    Set(startsActive, false);
}

void UIToggle::Set(bool state, bool notify) {
    if (state == value_) return;
    value_ = state;
    if (UIWidget* sprite = activeSprite.get()) sprite->SetAlpha(state ? 1.0f : 0.0f);
    // value_ is already true here, and the nested Set(false) calls skip this branch, so the group
    // cannot recurse.
    if (state && group != 0)
        for (UIToggle* other : FindObjectsOfType<UIToggle>())
            if (other != this && other->group == group && other->value_) other->Set(false, notify);
    if (notify) {
        UIToggle* previous = gCurrent;
        gCurrent = this;
        EventDelegate::Execute(onChange);
        gCurrent = previous;
    }
}

void UIToggle::OnClick() {
    if (!isActiveAndEnabled()) return;
    if (value_ && group != 0 && !optionCanBeNone) return;
    Set(!value_, true);
}

}  // namespace engine
