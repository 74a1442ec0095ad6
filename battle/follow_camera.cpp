/*
 * Moves and turns the camera once per fixed step in a single mode, then lays the shake over the
 * result. Other code picks the mode through the public flags; the elapsed times of the scripted
 * move and the zoom build up here from step to step. ResetCamera has to run before such a move is
 * played again, or it starts at its end.
 */
#include "battle/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"

namespace game {

namespace {

constexpr float kStaticMoveSeconds = 1.5f;
constexpr float kStaticMoveSpeed = 8;
constexpr float kShakeReach = 0.1f;

float Clamp01(float k) { return std::clamp(k, 0.0f, 1.0f); }

}  // namespace

void FollowCamera::Describe(engine::TypeInfo<FollowCamera>& t) {
    t.Field("target", &FollowCamera::target)
        .Field("positionDamping", &FollowCamera::positionDamping)
        .Field("rotationDamping", &FollowCamera::rotationDamping)
        .Field("viewDist", &FollowCamera::viewDist)
        .Field("isZoomView", &FollowCamera::isZoomView)
        .Field("isSlowFollow", &FollowCamera::isSlowFollow)
        .Field("isStaticMove", &FollowCamera::isStaticMove)
        .Field("zoomTime", &FollowCamera::zoomTime)
        .Field("zoomTarget", &FollowCamera::zoomTarget)
        .Method("ShakeCamera", &FollowCamera::ShakeCamera)
        .Method("ResetCamera", &FollowCamera::ResetCamera);
}

void FollowCamera::ShakeCamera(float shakeTime) { currentShakeTime = shakeTime; }

// The shake time is left alone, so a shake under way goes on after a reset.
void FollowCamera::ResetCamera() {
    currentZoomTime = 0;
    currentStaticMoveTime = 0;
    isZoomView = false;
    isSlowFollow = false;
    isStaticMove = false;
}

void FollowCamera::FixedUpdate() {
    // Without a target the step ends here, and a pending shake does not run down either.
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    // The first flag that holds wins: the scripted move beats the zoom, and the zoom beats the
    // slow follow. A zoom without a zoomTarget falls through to the modes below.
    if (isStaticMove)
        StaticMove(dt);
    else if (isZoomView && zoomTarget)
        Zoom(dt);
    else if (isSlowFollow)
        SlowFollow(dt);
    else
        TurnTowardsTarget(dt);
    Shake(dt);
}

void FollowCamera::StaticMove(float dt) {
    // The offset grows from nothing to its full length in 1.5 seconds: at 0.75 seconds t is 0.5
    // and the offset is (-0.5, 0.5, 0.75). After that it stays full.
    const float t = Clamp01(currentStaticMoveTime / kStaticMoveSeconds);
    const engine::Vector3 offset = engine::Vector3(-1, 1, 1.5f) * t;
    engine::Transform& self = transform();
    self.SetPosition(engine::Vector3::Lerp(self.position(), target->position() + offset, Clamp01(dt * kStaticMoveSpeed)));
    self.LookAt(*target);
    currentStaticMoveTime += dt;
}

void FollowCamera::Zoom(float dt) {
    const float progress = currentZoomTime / zoomTime;
    // Squaring makes the zoom start gently: halfway through zoomTime t is 0.25. From the end of
    // zoomTime on t is 1, which puts the camera exactly on its point.
    const float t = std::min(progress * progress, 1.0f);
    engine::Transform& self = transform();
    self.SetPosition(engine::Vector3::Lerp(self.position(), zoomTarget->TransformPoint({0, 0, -2}), t));
    currentZoomTime += dt;
    // Taken after the move, so the direction is the one from the new position.
    const engine::Quaternion look = engine::Quaternion::LookRotation(zoomTarget->position() - self.position(), target->up());
    self.SetRotation(engine::Quaternion::Slerp(zoomTarget->rotation(), look, dt * rotationDamping));
}

void FollowCamera::SlowFollow(float dt) {
    engine::Transform& self = transform();
    // With a zoomTarget set, the camera sits rigidly at viewDist from the target, with no damping.
    if (zoomTarget) {
        self.SetPosition(target->position() + viewDist);
        self.LookAt(*target, target->up());
        return;
    }
    const engine::Quaternion look = engine::Quaternion::LookRotation(target->position() - self.position(), target->up());
    self.SetRotation(engine::Quaternion::Slerp(self.rotation(), look, dt * rotationDamping));
    // Covers a share of the remaining way each step: damping 3 and a step of 0.02 seconds give
    // 0.06. The clamp keeps a long step from overshooting.
    self.SetPosition(engine::Vector3::Lerp(self.position(), target->position() + engine::Vector3(0, 0, 2),
                                           Clamp01(dt * positionDamping)));
}

void FollowCamera::TurnTowardsTarget(float dt) {
    engine::Transform& self = transform();
    const engine::Quaternion look = engine::Quaternion::LookRotation(target->position() - self.position());
    self.SetRotation(engine::Quaternion::Slerp(self.rotation(), look, dt * rotationDamping));
}

void FollowCamera::Shake(float dt) {
    if (currentShakeTime <= 0) return;
    currentShakeTime -= dt;
    const engine::Vector3 jolt(random().Range(-kShakeReach, kShakeReach), random().Range(-kShakeReach, kShakeReach),
                               random().Range(-kShakeReach, kShakeReach));
    // The camera and the point it looks at move by the same jolt, so under an unrotated, unscaled
    // parent the view shifts sideways more than it turns.
    transform().SetLocalPosition(transform().localPosition() + jolt);
    transform().LookAt(target->position() + jolt);
}

}  // namespace game
