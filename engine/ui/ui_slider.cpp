/*
 * Turns the current touch into a value along the fill direction and hands it to the base class
 * with notification on. Press and drag share the same path, and the release does nothing.
 */
#include "engine/ui/ui_slider.h"

#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_widget.h"

namespace engine {

void UISlider::OnPress(bool down) {
    if (down) SetFromTouch();
}

// The movement is ignored: reading the touch's position each time keeps the value under the finger
// without adding up errors.
void UISlider::OnDrag(Vector2) { SetFromTouch(); }

void UISlider::SetFromTouch() {
    const UiTouch* touch = UICamera::currentTouch();
    const UIWidget* area = backgroundWidget ? backgroundWidget.get() : foregroundWidget.get();
    if (!touch || !area || !isActiveAndEnabled()) return;
    Camera* camera = touch->camera ? touch->camera.get() : FindUiCameraFor(gameObject());
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint({touch->position.x, touch->position.y, 0});
    const Vector3 local = area->transform().InverseTransformPoint(world);
    const Rect r = area->localRect();
    float v = 0;
    switch (fillDirection) {
        case UIProgressFillDirection::LeftToRight: v = (local.x - r.xMin()) / r.width; break;
        case UIProgressFillDirection::RightToLeft: v = (r.xMax() - local.x) / r.width; break;
        case UIProgressFillDirection::BottomToTop: v = (local.y - r.yMin()) / r.height; break;
        case UIProgressFillDirection::TopToBottom: v = (r.yMax() - local.y) / r.height; break;
    }
    // In an area from -100 to 100, a touch at 50 gives 0.75. Touches beyond the ends give values
    // outside 0 to 1, which Set clamps and snaps.
    Set(v, true);
}

}  // namespace engine
