/*
 * Steers an object from two on-screen sticks, once per frame. Update first eases the stored stick
 * values towards the live sticks; Move, Turn and LeanModel then work from those, so the easing
 * must come first. Move and Turn change the object's own transform, while the lean goes only to
 * the separate model.
 */
#include "battle/gunship_move_manager.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/ui/ui_joystick.h"

namespace game {

namespace {

// A stick that can't be found reads as centred, so the craft slows down and levels off.
engine::Vector2 StickPosition(std::string_view stickName) {
    const engine::UIJoystick* stick = engine::UIJoystick::Find(stickName);
    return stick ? stick->axes() : engine::Vector2();
}

// Caps a blend factor on long frames: 0.3 s with damping 5 gives 1.5, which is cut to 1 so the
// blend ends on its goal.
float Clamp01(float k) { return std::clamp(k, 0.0f, 1.0f); }

}  // namespace

void GunshipMoveManager::Describe(engine::TypeInfo<GunshipMoveManager>& t) {
    t.Field("forwardMoveValue", &GunshipMoveManager::forwardMoveValue)
        .Field("rightMoveValue", &GunshipMoveManager::rightMoveValue)
        .Field("hoverValue", &GunshipMoveManager::hoverValue)
        .Field("moveDamping", &GunshipMoveManager::moveDamping)
        .Field("rotationValue", &GunshipMoveManager::rotationValue)
        .Field("rotationDamping", &GunshipMoveManager::rotationDamping)
        .Field("hoverLimitXAxis", &GunshipMoveManager::hoverLimitXAxis)
        .Field("gunshipObject", &GunshipMoveManager::gunshipObject);
}

void GunshipMoveManager::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector2 moveStick = StickPosition(kMoveStickName);
    const engine::Vector2 turnStick = StickPosition(kTurnStickName);
    beforeMoveValuePower = engine::Vector2::Lerp(beforeMoveValuePower, moveStick, Clamp01(dt * moveDamping));
    beforeHoverValuePower = engine::Vector2::Lerp(beforeHoverValuePower, turnStick, Clamp01(dt * rotationDamping));
    Move(dt);
    Turn(dt, turnStick);
    LeanModel();
}

// The goal is set anew from the current position each frame, so damping also scales speed: full
// stick, move value 1 and damping 5 give 0.1 units in a 0.02 s frame, or 5 per second.
void GunshipMoveManager::Move(float dt) {
    engine::Transform& body = transform();
    const engine::Vector3 goal = body.position() + body.forward() * (beforeMoveValuePower.y * forwardMoveValue) +
                                 body.right() * (beforeMoveValuePower.x * rightMoveValue);
    body.SetPosition(engine::Vector3::Lerp(body.position(), goal, Clamp01(dt * moveDamping)));
}

void GunshipMoveManager::Turn(float dt, engine::Vector2 turnStick) {
    engine::Transform& body = transform();
    const engine::Vector3 euler = body.localEulerAngles();
    float pitch = euler.x;
    float yaw = euler.y;
    // Tests the live stick, not the eased one, so levelling starts on the frame of release.
    if (turnStick.normalized() == engine::Vector2()) {
        // Stick let go: level off towards the heading.
        body.SetLocalRotation(engine::Quaternion::Slerp(body.localRotation(), engine::Quaternion::Euler(0, yaw, 0),
                                                        dt * rotationDamping));
        return;
    }
    pitch -= rotationValue * std::clamp(beforeHoverValuePower.y, -1.0f, 1.0f) * dt;
    // Angles wrap at 360, so a pitch of -10 can read as 350 and each side needs its own limit.
    // With a limit of 30, 40 becomes 30 and 320 becomes 330.
    if (pitch > hoverLimitXAxis && pitch < 180) pitch = hoverLimitXAxis;
    else if (pitch >= 180 && pitch < 360 - hoverLimitXAxis) pitch = 360 - hoverLimitXAxis;
    yaw += rotationValue * std::clamp(beforeHoverValuePower.x, -1.0f, 1.0f) * dt;
    body.SetLocalRotation(engine::Quaternion::Euler(pitch, yaw, 0));
}

// Leans up to 30 degrees forward but only 5 back. Full right stick rolls the model by -45 and yaws
// it by 22.5.
void GunshipMoveManager::LeanModel() {
    if (!gunshipObject) return;
    const float forwardPower = beforeMoveValuePower.y;
    const float tx = forwardPower >= 0 ? 30 * std::min(forwardPower, 1.0f) : -5 * std::min(std::abs(forwardPower), 1.0f);
    const float rz = -45 * std::clamp(beforeMoveValuePower.x, -1.0f, 1.0f);
    gunshipObject->transform().SetLocalRotation(engine::Quaternion::Euler(tx, -0.5f * rz, rz));
}

}  // namespace game
