// The look camera: a pivot camera rig that yaws with the "Look" stick's horizontal axis and
// tilts its pivot with the vertical one, within fixed limits, takes the recoil kicks of the
// shots, and tells the player whether the screen is pressed.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/pivot_based_camera_rig.h"

namespace game {

class PlayerController;

class PlayerCameraController : public engine::PivotBasedCameraRig {
public:
    static constexpr std::string_view kLookStickName = "Look";

    float m_MoveSpeed = 1;
    float m_TurnSpeed = 1.5f;      // degrees per frame at full deflection
    float m_TurnSmoothing = 0.1f;  // 0 or less: no smoothing
    float m_TiltDown_Y = 75;
    float m_TiltUp_Y = 45;
    float m_TiltRight_X = 75;
    float m_TiltLeft_X = 45;
    bool m_LockCursor = false;  // kept for scenes that set it; the desktop pointer is never locked
    bool m_VerticalAutoReturn = false;
    float m_LookAngle = 0;
    float m_TiltAngle = 0;  // positive looks down
    engine::Vector3 m_PivotEulers;
    engine::Quaternion m_PivotTargetRot = engine::Quaternion::identity();
    engine::Quaternion m_TransformTargetRot = engine::Quaternion::identity();
    engine::Ptr<PlayerController> playerController;
    bool isStart = false;
    bool speedSmooth = true;  // squared response curve
    float maxMoveSpeed = 3;   // the aim-speed slider's top

    void Initialize();
    void EndGame();
    void OnReset();
    void HandleCameraBound(float vert, float hori);
    void FollowTarget(float deltaTime) override;

    static void Describe(engine::TypeInfo<PlayerCameraController>& t);

protected:
    void OnRigAwake() override;
    void Update() override;

private:
    void HandleRotationMovement();
    void TakeRotationTargets();
    void ApplyTargets();
    void Turn(float yawInput, float tiltInput);
    static bool IsPaused();
};

}  // namespace game
