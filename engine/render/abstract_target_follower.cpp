/*
 * Funnels the fixed, late and manual updates into one routine that looks for a lost player and
 * then moves the rig only if the calling phase matches updateType.
 */
#include "engine/render/abstract_target_follower.h"

namespace engine {

void AbstractTargetFollower::Start() { FindPlayerIfLost(); }

void AbstractTargetFollower::FixedUpdate() { FollowIn(FollowUpdateType::FixedUpdate); }

void AbstractTargetFollower::LateUpdate() { FollowIn(FollowUpdateType::LateUpdate); }

void AbstractTargetFollower::ManualUpdate() { FollowIn(FollowUpdateType::ManualUpdate); }

void AbstractTargetFollower::FollowIn(FollowUpdateType phase) {
    FindPlayerIfLost();
    if (updateType == phase) FollowTarget(Time::deltaTime());
}

void AbstractTargetFollower::FindPlayerIfLost() {
    // When no tagged object is found the old target stays, so FollowTarget can run with a null or
    // inactive target.
    if (!autoTargetPlayer || (target && target->gameObject().activeInHierarchy())) return;
    if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
}

}  // namespace engine
