// The barricade's three alarm lights, which blink when a battle starts or resumes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace game {

class BarricadeDefenseAlarmController : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> alarmObjectLeft;
    engine::Ptr<engine::GameObject> alarmObjectCenter;
    engine::Ptr<engine::GameObject> alarmObjectRight;
    float lerpDuration = 0.5f;
    engine::Color changeColor{1, 1, 1, 1};

    // The blink sequence, run by the caller on this component: the lights show, blink and hide
    // again; the component's own object stays as it is.
    engine::Co StartAlarm();

    static void Describe(engine::TypeInfo<BarricadeDefenseAlarmController>& t);

private:
    void ShowLights(bool shown);
};

}  // namespace game
