// A pivot camera rig: the rig object (with this component) turns about the vertical axis, its
// pivot (the camera's parent) tilts, and the camera (the first one among the rig's descendants)
// looks out from the pivot. The rig finds both when it is created, before the derived rig's
// own creation step runs.
#pragma once

#include "engine/render/abstract_target_follower.h"

namespace engine {

class PivotBasedCameraRig : public AbstractTargetFollower {
public:
    Transform* cam() const { return m_Cam.get(); }
    Transform* pivot() const { return m_Pivot.get(); }

    static void Describe(TypeInfo<PivotBasedCameraRig>& t) { t.Inherit<AbstractTargetFollower>(); }

protected:
    // The derived rig's creation step, once the camera and the pivot are known.
    virtual void OnRigAwake() {}

    void Awake() final;

    Ptr<Transform> m_Cam;
    Ptr<Transform> m_Pivot;
};

}  // namespace engine
