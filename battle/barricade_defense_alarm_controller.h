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

    // The blink sequence. It shows and hides this object, so the caller runs it on a component
    // that stays active (the battle hub).
    engine::Co StartAlarm();

    static void Describe(engine::TypeInfo<BarricadeDefenseAlarmController>& t);
};

}  // namespace game
