// A chase camera: each fixed step it follows `target` in one of its modes (a scripted move, a zoom
// towards `zoomTarget`, a slow follow, or only turning to look at it), and shakes while a shake
// time is left. No battle uses it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace game {

class FollowCamera : public engine::Behaviour {
public:
    engine::Ptr<engine::Transform> target;
    float positionDamping = 3;
    float rotationDamping = 100;
    engine::Vector3 viewDist;
    bool isZoomView = false;
    bool isSlowFollow = false;
    bool isStaticMove = false;
    float zoomTime = 1;
    engine::Ptr<engine::Transform> zoomTarget;
    float currentZoomTime = 0;
    float currentStaticMoveTime = 0;
    float currentShakeTime = 0;

    void ShakeCamera(float shakeTime);
    void ResetCamera();

    static void Describe(engine::TypeInfo<FollowCamera>& t);

protected:
    void FixedUpdate() override;

private:
    void StaticMove(float dt);
    void Zoom(float dt);
    void SlowFollow(float dt);
    void TurnTowardsTarget(float dt);
    void Shake(float dt);
};

}  // namespace game
