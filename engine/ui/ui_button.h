// A button: colours and sprite names for its normal, hover, pressed and disabled states, shown
// on its target widget, and a click list run when it is clicked while enabled. A disabled
// button takes no touches at all.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/event_delegate.h"
#include "engine/ui/ui_atlas.h"

namespace engine {

class UIWidget;

ENGINE_ENUM(UIButtonState, Normal, Hover, Pressed, Disabled)

class UIButton : public Behaviour {
public:
    Ptr<GameObject> tweenTarget;  // the object whose widget shows the state; none: this one
    Color hover{0.88f, 0.88f, 0.88f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<EventDelegate> onClick;

    // The button being clicked while its click list runs.
    static UIButton* current();

    bool isEnabled() const { return isEnabled_ && enabled(); }
    void SetIsEnabled(bool enabled);
    UIButtonState state() const { return state_; }
    void SetState(UIButtonState state);

    // The normal colour is the target widget's colour when the button starts.
    Color defaultColor() const { return defaultColor_; }
    void SetDefaultColor(Color c);

    const std::string& normalSprite() const { return normalSprite_.value; }
    void SetNormalSprite(std::string name);
    const std::string& hoverSprite() const { return hoverSprite_.value; }
    void SetHoverSprite(std::string name) { hoverSprite_.value = std::move(name), Apply(); }
    const std::string& pressedSprite() const { return pressedSprite_.value; }
    void SetPressedSprite(std::string name) { pressedSprite_.value = std::move(name), Apply(); }
    const std::string& disabledSprite() const { return disabledSprite_.value; }
    void SetDisabledSprite(std::string name) { disabledSprite_.value = std::move(name), Apply(); }

    // Touch messages (see ui_camera.h).
    void OnPress(bool down);
    void OnHover(bool over);
    void OnClick();

    static void Describe(TypeInfo<UIButton>& t) {
        t.Field("tweenTarget", &UIButton::tweenTarget)
            .Field("hover", &UIButton::hover)
            .Field("pressed", &UIButton::pressed)
            .Field("disabledColor", &UIButton::disabledColor)
            .Field("normalSprite", &UIButton::normalSprite_)
            .Field("hoverSprite", &UIButton::hoverSprite_)
            .Field("pressedSprite", &UIButton::pressedSprite_)
            .Field("disabledSprite", &UIButton::disabledSprite_)
            .Field("isEnabled", &UIButton::isEnabled_)
            .Field("onClick", &UIButton::onClick)
            .Method("OnPress", &UIButton::OnPress)
            .Method("OnHover", &UIButton::OnHover)
            .Method("OnClick", &UIButton::OnClick)
            .Method("SetIsEnabled", &UIButton::SetIsEnabled);
    }

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }

private:
    UIWidget* targetWidget() const;
    void Apply();

    SpriteName normalSprite_, hoverSprite_, pressedSprite_, disabledSprite_;
    bool isEnabled_ = true;
    bool hovered_ = false;
    bool started_ = false;
    Color defaultColor_ = Color::white();
    UIButtonState state_ = UIButtonState::Normal;
};

}  // namespace engine
