/*
 * Springs a scroll view's panel so that a chosen child lands in the middle of its clip window.
 * Enabling subscribes Recenter to the end of a drag; Recenter picks the nearest active child and
 * hands it to CenterOn, which starts the spring.
 */
#include "engine/ui/ui_center_on_child.h"

#include "engine/ui/spring_panel.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"

#include <limits>

namespace engine {

UIScrollView* UICenterOnChild::scrollView() const { return GetComponentInParent<UIScrollView>(); }

void UICenterOnChild::OnEnable() {
    if (UIScrollView* s = scrollView()) {
        // Remembered so that OnDisable unsubscribes from this same view, even if the object has
        // since moved to another parent.
        subscribedTo_ = s;
        subscription_ = s->AddDragFinished([this] { Recenter(); });
    }
}

void UICenterOnChild::OnDisable() {
    if (UIScrollView* s = subscribedTo_.get()) s->RemoveDragFinished(subscription_);
    subscribedTo_ = nullptr;
}

void UICenterOnChild::Recenter() {
    UIScrollView* s = scrollView();
    UIPanel* panel = s ? s->panel() : nullptr;
    if (!panel) return;
    const Vector4 clip = panel->finalClipRegion();
    const Vector3 centre = panel->transform().TransformPoint({clip.x, clip.y, 0});
    Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeInHierarchy() || child->gameObject().IsDestroying()) continue;
        // Squared distances order the same as real ones and need no root.
        const float d = (child->position() - centre).sqrMagnitude();
        if (d < best) best = d, nearest = child;
    }
    CenterOn(nearest);
}

void UICenterOnChild::CenterOn(Transform* target) {
    UIScrollView* s = scrollView();
    UIPanel* panel = s ? s->panel() : nullptr;
    // Recenter passes null when no active child exists, and the panel then stays put.
    if (!panel || !target) return;
    const Transform& panelTransform = panel->transform();
    const Vector4 clip = panel->finalClipRegion();
    Vector3 offset = panelTransform.InverseTransformPoint(target->position()) - Vector3(clip.x, clip.y, 0);
    if (s->movement == UIScrollMovement::Horizontal) offset.y = 0;
    if (s->movement == UIScrollMovement::Vertical) offset.x = 0;
    offset.z = 0;
    centered_ = &target->gameObject();
    // The panel moves against the offset, scaled into its parent's units. At scale 1, a panel at x
    // -30 with a child 120 right of the window's centre springs to -150.
    SpringPanel* spring = SpringPanel::Begin(&panel->gameObject(),
                                             panelTransform.localPosition() - Vector3::Scale(offset, panelTransform.localScale()),
                                             springStrength);
    spring->onFinished = onFinished;
}

}  // namespace engine
