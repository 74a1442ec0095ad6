/*
 * Places an object at a side, corner or centre of a rectangle in screen space. Run picks a camera,
 * takes its pixel rectangle or a container widget's screen bounds, adds the offsets and converts
 * the point back to world space. Enabling and disabling only add the anchor to the UISystem and
 * remove it; Run does the placing.
 */
#include "engine/ui/ui_anchor.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widget.h"

#include <algorithm>

namespace engine {

Camera* FindUiCameraFor(const GameObject& object) {
    UISystem* ui = UISystem::Current();
    if (!ui) return nullptr;
    // The first active camera in list order that draws the object's layer wins.
    for (const Ptr<UICamera>& c : ui->cameras())
        if (c && c->isActiveAndEnabled())
            if (Camera* camera = c->camera(); camera && (camera->cullingMask & (1 << object.layer())) != 0) return camera;
    return nullptr;
}

void UIAnchor::OnEnable() {
    if (UISystem* ui = UISystem::Current()) ui->AddAnchor(this);
}

void UIAnchor::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->RemoveAnchor(this);
}

void UIAnchor::Run() {
    Camera* camera = uiCamera ? uiCamera.get() : FindUiCameraFor(gameObject());
    // Returns before runOnlyOnce is applied, so an anchor without a camera stays enabled.
    if (!camera) return;
    // Comes first so that the corners, positions and pixel size read below reflect the current
    // scale.
    if (UIRoot* root = GetComponentInParent<UIRoot>()) root->UpdateScale();
    Rect area = camera->pixelRect();
    if (GameObject* box = container.get())
        if (const UIWidget* widget = box->GetComponent<UIWidget>()) {
            // The bounds start inside out, so the first corner replaces all four.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const Vector3& corner : widget->worldCorners()) {
                const Vector3 s = camera->WorldToScreenPoint(corner);
                x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
            }
            area = Rect::MinMaxRect(x0, y0, x1, y1);
        }
    // Starts at the centre; each switch then moves one axis, so Left changes only x and Center
    // neither.
    float x = area.center().x, y = area.center().y;
    switch (side) {
        case UIAnchorSide::BottomLeft: case UIAnchorSide::Left: case UIAnchorSide::TopLeft: x = area.xMin(); break;
        case UIAnchorSide::BottomRight: case UIAnchorSide::Right: case UIAnchorSide::TopRight: x = area.xMax(); break;
        default: break;
    }
    switch (side) {
        case UIAnchorSide::BottomLeft: case UIAnchorSide::Bottom: case UIAnchorSide::BottomRight: y = area.yMin(); break;
        case UIAnchorSide::TopLeft: case UIAnchorSide::Top: case UIAnchorSide::TopRight: y = area.yMax(); break;
        default: break;
    }
    x += relativeOffset.x * area.width;
    y += relativeOffset.y * area.height;
    const UIRoot* root = GetComponentInParent<UIRoot>();
    // Converts design pixels to screen pixels: with an adjustment of 2, an offset of 10 moves the
    // point by 5.
    const float screenPerDesign = root ? 1.0f / root->pixelSizeAdjustment() : 1.0f;
    x += pixelOffset.x * screenPerDesign;
    y += pixelOffset.y * screenPerDesign;
    const Vector3 current = transform().position();
    // Converting back at the object's own depth gives the right x and y under a perspective camera
    // too; z is then written back unchanged.
    const float distance = camera->WorldToScreenPoint(current).z;
    const Vector3 world = camera->ScreenToWorldPoint({x, y, distance});
    transform().SetPosition({world.x, world.y, current.z});
    if (runOnlyOnce) SetEnabled(false);
}

}  // namespace engine
