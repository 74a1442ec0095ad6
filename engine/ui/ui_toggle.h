// An on/off switch: a click flips it (in a group, turning one on turns the others off) and
// shows or hides its active sprite; the change list runs when the player changed it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/event_delegate.h"

namespace engine {

class UIWidget;

class UIToggle : public Behaviour {
public:
    int group = 0;  // 0: on its own
    Ptr<UIWidget> activeSprite;
    bool startsActive = false;
    bool optionCanBeNone = false;  // whether a grouped toggle may be clicked off
    std::vector<EventDelegate> onChange;

    static UIToggle* current();

    bool value() const { return value_; }
    // Code-side changes run the change list only when asked.
    void Set(bool state, bool notify = false);
    void OnClick();

    static void Describe(TypeInfo<UIToggle>& t) {
        t.Field("group", &UIToggle::group)
            .Field("activeSprite", &UIToggle::activeSprite)
            .Field("startsActive", &UIToggle::startsActive)
            .Field("optionCanBeNone", &UIToggle::optionCanBeNone)
            .Field("onChange", &UIToggle::onChange)
            .Method("OnClick", &UIToggle::OnClick);
    }

protected:
    void Awake() override;

private:
    bool value_ = false;
};

}  // namespace engine
