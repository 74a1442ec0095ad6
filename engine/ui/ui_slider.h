// A progress bar the player moves: a press or a drag on it sets the value at the touch (then
// the change list runs); code sets it quietly.
#pragma once

#include "engine/ui/ui_progress_bar.h"

namespace engine {

class UISlider : public UIProgressBar {
public:
    void OnPress(bool down);
    void OnDrag(Vector2 screenDelta);

    static void Describe(TypeInfo<UISlider>& t) {
        t.Inherit<UIProgressBar>().Method("OnPress", &UISlider::OnPress).Method("OnDrag", &UISlider::OnDrag);
    }

private:
    void SetFromTouch();
};

}  // namespace engine
