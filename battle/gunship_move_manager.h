// Flies its object with two on-screen sticks: "LeftJoystick" moves it forward and sideways,
// "RightJoystick" pitches and turns it, and the model child leans into the movement. No battle
// uses it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

namespace game {

class GunshipMoveManager : public engine::Behaviour {
public:
    static constexpr std::string_view kMoveStickName = "LeftJoystick";
    static constexpr std::string_view kTurnStickName = "RightJoystick";

    float forwardMoveValue = 1;
    float rightMoveValue = 1;
    float hoverValue = 1;
    float moveDamping = 5;
    float rotationValue = 1;  // degrees per second per unit of stick
    float rotationDamping = 5;
    float hoverLimitXAxis = 30;
    engine::Ptr<engine::GameObject> gunshipObject;
    engine::Vector2 beforeMoveValuePower;
    engine::Vector2 beforeHoverValuePower;

    static void Describe(engine::TypeInfo<GunshipMoveManager>& t);

protected:
    void Update() override;

private:
    void Move(float dt);
    void Turn(float dt, engine::Vector2 turnStick);
    void LeanModel();
};

}  // namespace game
