/*
 * Turns stick input and recoil kicks into two rotations: yaw on the rig's own transform and tilt
 * on its pivot. Both sources meet in Turn, which keeps the running angles within their limits,
 * builds target rotations and lets ApplyTargets move towards them. Initialize has to be called
 * before Update reads input; kicks and following work without it. A time scale of zero stops the
 * turning but not the press detection in Update.
 */
#include "battle/player_camera_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/player_controller.h"
#include "engine/input/input.h"
#include "engine/ui/ui_joystick.h"

namespace game {

void PlayerCameraController::Describe(engine::TypeInfo<PlayerCameraController>& t) {
    t.Inherit<engine::PivotBasedCameraRig>()
        .Field("m_MoveSpeed", &PlayerCameraController::m_MoveSpeed)
        .Field("m_TurnSpeed", &PlayerCameraController::m_TurnSpeed)
        .Field("m_TurnSmoothing", &PlayerCameraController::m_TurnSmoothing)
        .Field("m_TiltDown_Y", &PlayerCameraController::m_TiltDown_Y)
        .Field("m_TiltUp_Y", &PlayerCameraController::m_TiltUp_Y)
        .Field("m_TiltRight_X", &PlayerCameraController::m_TiltRight_X)
        .Field("m_TiltLeft_X", &PlayerCameraController::m_TiltLeft_X)
        .Field("m_LockCursor", &PlayerCameraController::m_LockCursor)
        .Field("m_VerticalAutoReturn", &PlayerCameraController::m_VerticalAutoReturn)
        .Field("playerController", &PlayerCameraController::playerController)
        .Field("speedSmooth", &PlayerCameraController::speedSmooth)
        .Field("maxMoveSpeed", &PlayerCameraController::maxMoveSpeed)
        .Method("Initialize", &PlayerCameraController::Initialize)
        .Method("EndGame", &PlayerCameraController::EndGame)
        .Method("OnReset", &PlayerCameraController::OnReset);
}

// Below the smallest positive float means zero or less, so slow motion, however slow, does not
// count as a pause.
bool PlayerCameraController::IsPaused() {
    return engine::Time::timeScale() < std::numeric_limits<float>::denorm_min();
}

void PlayerCameraController::OnRigAwake() { TakeRotationTargets(); }

// Takes the present pose as the target, so smoothing has nothing left to turn until the next Turn.
// m_PivotEulers keeps the y and z that later tilt targets reuse.
void PlayerCameraController::TakeRotationTargets() {
    if (m_Pivot) {
        engine::Vector3 euler = m_Pivot->rotation().eulerAngles();
        // eulerAngles reads 0..360 already; a float sliver below 0 still counts as positive.
        for (float* angle : {&euler.x, &euler.y, &euler.z})
            if (*angle < 0) *angle += 360;
        m_PivotEulers = euler;
        m_PivotTargetRot = m_Pivot->localRotation();
    }
    m_TransformTargetRot = transform().localRotation();
}

void PlayerCameraController::Initialize() {
    isStart = true;
    speedSmooth = true;
    TakeRotationTargets();
}

void PlayerCameraController::EndGame() { isStart = false; }

void PlayerCameraController::OnReset() {
    if (m_Pivot) m_Pivot->SetLocalRotation(engine::Quaternion::identity());
    transform().SetLocalRotation(engine::Quaternion::identity());
    TakeRotationTargets();
    // With both angles at 0 the step below starts from straight ahead; left as they were, Turn
    // would bring the old view back.
    m_LookAngle = 0;
    m_TiltAngle = 0;
    HandleRotationMovement();
}

void PlayerCameraController::Update() {
    if (!isStart) return;
    HandleRotationMovement();
    // PlayerController::OnShoot tests this state: once it is back at Wait, no shot goes out.
    if (engine::Input::GetMouseButtonDown(0)) {
        if (playerController) playerController->playerState = PlayerActionState::FireReady;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        if (playerController) playerController->playerState = PlayerActionState::Wait;
    }
}

void PlayerCameraController::HandleRotationMovement() {
    if (IsPaused()) return;
    engine::Vector2 stick;
    if (const engine::UIJoystick* look = engine::UIJoystick::Find(kLookStickName)) stick = look->axes();
    float x = stick.x;
    float y = stick.y;
    if (speedSmooth) {
        // Squaring gives fine control near the centre, and copysign restores the direction that
        // squaring loses: -0.5 becomes -0.25 sideways, or -0.175 vertically after the 0.7 factor.
        x = std::copysign(x * x, x);
        y = 0.7f * std::copysign(y * y, y);
    }
    Turn(x, y);
}

// One turn step: yaw by `yawInput` and tilt by `tiltInput` (stick units, up raises the view).
void PlayerCameraController::Turn(float yawInput, float tiltInput) {
    // At the default speed 1.5, a full push of 1 from 74 degrees would reach 75.5 and stops at 75.
    m_LookAngle = std::clamp(m_LookAngle + yawInput * m_TurnSpeed, -m_TiltLeft_X, m_TiltRight_X);
    m_TransformTargetRot = engine::Quaternion::Euler(0, m_LookAngle, 0);

    float tilt;
    // Auto return sets the tilt from the stick's present push alone, so letting go levels the
    // target; otherwise each call adds to m_TiltAngle. Pushing up makes the angle negative.
    if (m_VerticalAutoReturn)
        tilt = tiltInput > 0 ? -std::min(tiltInput, 1.0f) * m_TiltUp_Y : std::min(-tiltInput, 1.0f) * m_TiltDown_Y;
    else
        tilt = std::clamp(m_TiltAngle - tiltInput * m_TurnSpeed, -m_TiltUp_Y, m_TiltDown_Y);
    m_TiltAngle = tilt;
    m_PivotTargetRot = engine::Quaternion::Euler(tilt, m_PivotEulers.y, m_PivotEulers.z);
    ApplyTargets();
}

void PlayerCameraController::ApplyTargets() {
    if (m_TurnSmoothing > 0) {
        const float k = m_TurnSmoothing * engine::Time::deltaTime();
        if (m_Pivot) m_Pivot->SetLocalRotation(engine::Quaternion::Slerp(m_Pivot->localRotation(), m_PivotTargetRot, k));
        transform().SetLocalRotation(engine::Quaternion::Slerp(transform().localRotation(), m_TransformTargetRot, k));
    } else {
        if (m_Pivot) m_Pivot->SetLocalRotation(m_PivotTargetRot);
        transform().SetLocalRotation(m_TransformTargetRot);
    }
}

// A kick turns like the stick does, with the sideways swing taken whole and half the upward tilt.
void PlayerCameraController::HandleCameraBound(float vert, float hori) {
    if (IsPaused()) return;
    Turn(vert, hori * 0.5f);
}

void PlayerCameraController::FollowTarget(float deltaTime) {
    engine::Transform* followed = Target();
    if (!followed) return;
    // The clamp keeps a long frame from carrying the camera past the followed object.
    transform().SetPosition(
        engine::Vector3::Lerp(transform().position(), followed->position(), std::clamp(m_MoveSpeed * deltaTime, 0.0f, 1.0f)));
}

}  // namespace game
