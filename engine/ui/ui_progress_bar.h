// A bar that shows a value from 0 to 1 on its foreground widget (a filled sprite's fill
// amount, or the widget's drawn part) and places an optional thumb at the value. Setting the
// value from code changes the bar and runs no change list.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/event_delegate.h"

namespace engine {

class UIWidget;

ENGINE_ENUM(UIProgressFillDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class UIProgressBar : public Behaviour {
public:
    Ptr<UIWidget> foregroundWidget;
    Ptr<UIWidget> backgroundWidget;  // the touch area of a slider; none: the foreground
    Ptr<Transform> thumb;
    UIProgressFillDirection fillDirection = UIProgressFillDirection::LeftToRight;
    int numberOfSteps = 0;  // 0: any value; otherwise that many evenly spaced values
    std::vector<EventDelegate> onChange;

    // The bar whose change list runs.
    static UIProgressBar* current();

    float value() const { return value_; }
    void SetValue(float value) { Set(value, false); }
    // Shows the value on the widgets now.
    void ForceUpdate();

    static void Describe(TypeInfo<UIProgressBar>& t) {
        t.Field("foregroundWidget", &UIProgressBar::foregroundWidget)
            .Field("backgroundWidget", &UIProgressBar::backgroundWidget)
            .Field("thumb", &UIProgressBar::thumb)
            .Field("fillDirection", &UIProgressBar::fillDirection)
            .Field("numberOfSteps", &UIProgressBar::numberOfSteps)
            .Field("value", &UIProgressBar::value_)
            .Field("onChange", &UIProgressBar::onChange)
            .Method("SetValue", &UIProgressBar::SetValue);
    }

protected:
    void Start() override { ForceUpdate(); }
    // Sets the value; with `notify` (the player moved it) runs the change list when it changed.
    void Set(float value, bool notify);
    float Snap(float value) const;

private:
    float value_ = 1;
};

}  // namespace engine
