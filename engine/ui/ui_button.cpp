/*
 * Keeps a button's interaction state and paints it on the target widget as a colour and, for a
 * sprite widget, a sprite name. Touch messages and setters change the fields, then Apply redraws
 * from them. Apply does nothing until Awake has taken the widget's own look as the normal one.
 */
#include "engine/ui/ui_button.h"

#include "engine/ui/ui_sprite.h"

namespace engine {

namespace {
UIButton* gCurrent = nullptr;
}

UIButton* UIButton::current() { return gCurrent; }

UIWidget* UIButton::targetWidget() const {
    GameObject* target = tweenTarget ? tweenTarget.get() : &gameObject();
    return target->GetComponent<UIWidget>();
}

void UIButton::Awake() {
    if (UIWidget* w = targetWidget()) {
        // Must be read before the first Apply, which may tint the widget and lose its original
        // colour.
        defaultColor_ = w->color();
        // A normal sprite set beforehand wins over the one the widget shows.
        if (auto* sprite = dynamic_cast<UISprite*>(w); sprite && normalSprite_.value.empty())
            normalSprite_.value = sprite->spriteName();
    }
    started_ = true;
    state_ = isEnabled_ ? UIButtonState::Normal : UIButtonState::Disabled;
    Apply();
}

void UIButton::SetIsEnabled(bool on) {
    isEnabled_ = on;
    SetState(on ? (hovered_ ? UIButtonState::Hover : UIButtonState::Normal) : UIButtonState::Disabled);
}

void UIButton::SetState(UIButtonState state) {
    state_ = state;
    Apply();
}

void UIButton::SetDefaultColor(Color c) {
    defaultColor_ = c;
    Apply();
}

void UIButton::SetNormalSprite(std::string name) {
    normalSprite_.value = std::move(name);
    Apply();
}

void UIButton::Apply() {
    if (!started_) return;
    UIWidget* w = targetWidget();
    if (!w) return;
    const bool off = !isEnabled_;
    // Being disabled overrides the stored state, whatever SetState was given.
    const UIButtonState s = off ? UIButtonState::Disabled : state_;
    switch (s) {
        case UIButtonState::Normal: w->SetColor(defaultColor_); break;
        case UIButtonState::Hover: w->SetColor(hover); break;
        case UIButtonState::Pressed: w->SetColor(pressed); break;
        case UIButtonState::Disabled: w->SetColor(disabledColor); break;
    }
    if (auto* sprite = dynamic_cast<UISprite*>(w)) {
        // A state without its own sprite falls back to the normal one.
        const std::string* name = &normalSprite_.value;
        if (s == UIButtonState::Hover && !hoverSprite_.value.empty()) name = &hoverSprite_.value;
        if (s == UIButtonState::Pressed && !pressedSprite_.value.empty()) name = &pressedSprite_.value;
        if (s == UIButtonState::Disabled && !disabledSprite_.value.empty()) name = &disabledSprite_.value;
        if (!name->empty()) sprite->SetSpriteName(*name);
    }
}

void UIButton::OnPress(bool down) {
    if (!isEnabled()) return;
    SetState(down ? UIButtonState::Pressed : (hovered_ ? UIButtonState::Hover : UIButtonState::Normal));
}

void UIButton::OnHover(bool over) {
    // Recorded even while disabled or pressed, so that enabling or releasing can return to the
    // right look.
    hovered_ = over;
    if (isEnabled() && state_ != UIButtonState::Pressed) SetState(over ? UIButtonState::Hover : UIButtonState::Normal);
}

void UIButton::OnClick() {
    if (!isEnabled()) return;
    // A handler may click another button; restoring the previous value keeps current() right for
    // the outer click.
    UIButton* previous = gCurrent;
    gCurrent = this;
    EventDelegate::Execute(onClick);
    gCurrent = previous;
}

}  // namespace engine
