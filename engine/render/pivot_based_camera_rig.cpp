/*
 * Takes the camera's parent as the pivot and logs an error when no camera is found.
 */
#include "engine/render/pivot_based_camera_rig.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace engine {

void PivotBasedCameraRig::Awake() {
    if (Camera* camera = GetComponentInChildren<Camera>(true)) {
        m_Cam = &camera->transform();
        m_Pivot = camera->transform().parent();
    } else {
        Log::Error("camera rig '" + name() + "' has no camera below it");
    }
    // Runs in both cases, so an override must allow for null cam() and pivot().
    OnRigAwake();
}

}  // namespace engine
