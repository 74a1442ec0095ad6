// A camera: what part of the world is seen (perspective or orthographic), where on the screen it
// is drawn (a viewport rectangle in 0..1), and the conversions between world, viewport and
// screen points that picking and world-anchored UI rely on.
//
// Screen points are pixels with the origin at the bottom left; viewport points are 0..1 over the
// camera's own rectangle. The z of a viewport or screen point is the distance in world units in
// front of the camera, along its forward axis.
#pragma once

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/field_codec.h"
#include "engine/core/layer_mask.h"
#include "engine/core/type_info.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/render/render_texture.h"

#include <vector>

namespace engine {

ENGINE_ENUM(CameraClearFlags, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4)

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;  // cameras draw in rising depth order
    int cullingMask = LayerMask::kAllLayers;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    // Set: the camera draws into this texture (before the screen's cameras) and its viewport
    // rectangle is a part of the texture; null draws to the screen. Set by code.
    Ptr<RenderTexture> targetTexture;

    // The enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in depth order.
    static std::vector<Camera*> allCameras();

    // The viewport rectangle in pixels of the screen (of the target texture when there is one),
    // clipped to it.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to view space: right-handed, looking down -Z; the transform's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;

    static void Describe(TypeInfo<Camera>& t) {
        t.Field("orthographic", &Camera::orthographic)
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("rect", &Camera::rect)
            .Field("depth", &Camera::depth)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("clearFlags", &Camera::clearFlags)
            .Field("backgroundColor", &Camera::backgroundColor);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A point in view space (x right, y up, looking down -z) for a viewport point.
    Vector3 ViewportToCameraPoint(Vector3 position) const;
};

}  // namespace engine
