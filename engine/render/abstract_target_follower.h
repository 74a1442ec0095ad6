// The base of camera rigs that follow a target: it keeps the target (by default the object
// tagged "Player", found again whenever it is missing or inactive) and calls the rig's
// FollowTarget each fixed step, late in each frame, or only when asked, as `updateType` says.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {

ENGINE_ENUM(FollowUpdateType, FixedUpdate, LateUpdate, ManualUpdate)

class AbstractTargetFollower : public Behaviour {
public:
    Ptr<Transform> target;
    bool autoTargetPlayer = true;
    FollowUpdateType updateType = FollowUpdateType::FixedUpdate;

    Transform* Target() const { return target.get(); }
    void SetTarget(Transform* newTarget) { target = newTarget; }
    // Follows once now; for rigs whose updateType is ManualUpdate.
    void ManualUpdate();

    static void Describe(TypeInfo<AbstractTargetFollower>& t) {
        t.Field("target", &AbstractTargetFollower::target)
            .Field("autoTargetPlayer", &AbstractTargetFollower::autoTargetPlayer)
            .Field("updateType", &AbstractTargetFollower::updateType)
            .Method("ManualUpdate", &AbstractTargetFollower::ManualUpdate);
    }

protected:
    // Moves the rig towards the target by one step of `deltaTime` seconds.
    virtual void FollowTarget(float deltaTime) = 0;

    void Start() final;
    void FixedUpdate() final;
    void LateUpdate() final;

private:
    void FollowIn(FollowUpdateType phase);
    void FindPlayerIfLost();
};

}  // namespace engine
