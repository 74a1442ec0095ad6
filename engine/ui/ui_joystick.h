// An on-screen stick: the touch that goes down on it drags the thumb within `radius` design
// pixels of the centre, and the stick's two named axes read -1..1 (right and up positive) until
// the touch lifts. Any other touch goes on to other widgets.
#pragma once

#include "engine/core/behaviour.h"

#include <string_view>

namespace engine {

class UIJoystick : public Behaviour {
public:
    std::string stickName = "Joystick";
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    float radius = 100;
    float deadZone = 0.05f;  // share of the radius read as 0
    Ptr<Transform> thumb;

    Vector2 axes() const { return axes_; }
    bool isPressed() const { return touchId_ >= 0; }

    // The enabled stick of that name; null when there is none.
    static UIJoystick* Find(std::string_view stickName);
    // An axis by name over every enabled stick (summed, clamped to -1..1).
    static float GetAxis(std::string_view axisName);

    void OnPress(bool down);
    void OnDrag(Vector2 screenDelta);

    static void Describe(TypeInfo<UIJoystick>& t) {
        t.Field("stickName", &UIJoystick::stickName)
            .Field("horizontalAxisName", &UIJoystick::horizontalAxisName)
            .Field("verticalAxisName", &UIJoystick::verticalAxisName)
            .Field("radius", &UIJoystick::radius)
            .Field("deadZone", &UIJoystick::deadZone)
            .Field("thumb", &UIJoystick::thumb)
            .Method("OnPress", &UIJoystick::OnPress)
            .Method("OnDrag", &UIJoystick::OnDrag);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();
    void Release();

    Vector2 axes_;
    int touchId_ = -1;
};

}  // namespace engine
