/*
 * Turns a camera's settings and transform into matrices and converts points between world,
 * viewport and screen. Sizes start from pixelRect, which feeds aspect and through it the
 * projection; nothing is cached, so a changed screen or target texture counts from the next call.
 * World to screen goes by way of the viewport, and the way back passes through view space. Enabled
 * cameras register with the current render system, whose list main and allCameras search.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/render_system.h"

#include <algorithm>

namespace engine {

Camera* Camera::main() {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return nullptr;
    for (const Ptr<Camera>& camera : system->cameras())
        if (camera && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera.get();
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (RenderSystem* system = RenderSystem::Current())
        for (const Ptr<Camera>& camera : system->cameras())
            if (camera && camera->isActiveAndEnabled()) out.push_back(camera.get());
    // Stable, so cameras of equal depth keep the order of the render system's list.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->AddCamera(this);
}

void Camera::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->RemoveCamera(this);
}

Rect Camera::pixelRect() const {
    const RenderTexture* target = targetTexture.get();
    const float width = static_cast<float>(target ? target->width() : Screen::width());
    const float height = static_cast<float>(target ? target->height() : Screen::height());
    // Each edge is clamped by itself, so a rectangle hanging over the side is cut, not shifted: x
    // -0.25 with width 0.5 on 800 pixels covers 0 to 200.
    const float xMin = Mathf::Clamp01(rect.xMin()), xMax = Mathf::Clamp01(rect.xMax());
    const float yMin = Mathf::Clamp01(rect.yMin()), yMax = Mathf::Clamp01(rect.yMax());
    // If a far edge lies before its near edge, the max collapses the size to zero instead of
    // letting it go negative.
    return Rect::MinMaxRect(xMin * width, yMin * height, std::max(xMin, xMax) * width,
                            std::max(yMin, yMax) * height);
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    // An empty rectangle gives 1, since a division by zero here would spoil the projection matrix.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // The z flip sits on the right so that it acts on the view-space point first, turning view -z
    // into the transform's forward axis.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()) *
           Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    // With orthographicSize 5 and an aspect of 2 the view spans -10 to 10 across and -5 to 5
    // upwards.
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // A point exactly in the camera's plane has no projection; keep it finite.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // After the divide, -1..1 maps to 0..1, so 0 lands in the middle at 0.5. The depth comes from
    // view space, not clip space, and is negative behind a perspective camera, where x and y come
    // out mirrored; check z before using them.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    const float width = pixels.width > 0 ? pixels.width : 1.0f;
    const float height = pixels.height > 0 ? pixels.height : 1.0f;
    return {(position.x - pixels.x) / width, (position.y - pixels.y) / height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToCameraPoint(Vector3 position) const {
    // Unproject onto the near plane, then slide along the line of sight to the asked depth.
    const Vector3 ndc{position.x * 2.0f - 1.0f, position.y * 2.0f - 1.0f, -1.0f};
    // MultiplyPoint divides by w, which undoing a perspective projection needs; MultiplyPoint3x4
    // would skip that.
    const Vector3 onNear = projectionMatrix().inverse().MultiplyPoint(ndc);
    // Orthographic lines of sight are parallel, so x and y hold at every depth.
    if (orthographic) return {onNear.x, onNear.y, -position.z};
    // By similar triangles, with the near plane at 0.3 a point at depth 3 lies 10 times as far off
    // the axis as on the near plane. A near plane of 0 puts the result on the axis.
    const float scale = nearClipPlane != 0.0f ? position.z / nearClipPlane : 0.0f;
    return {onNear.x * scale, onNear.y * scale, -position.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Vector3 nearPoint = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    const Vector3 farPoint = ViewportToWorldPoint({position.x, position.y, farClipPlane});
    // Taking the difference of two unprojected points serves both projections: perspective rays
    // fan out, orthographic ones run parallel.
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine
