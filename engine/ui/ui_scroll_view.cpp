/*
 * Slides a panel with the touch while shifting its clip offset the other way, so the content moves
 * behind a window that stays put. A press stops all motion, drags move the content and sample a
 * speed, and Update spends that speed after the release. ConstrainOffset measures how far the
 * content is out of place, and RestrictWithinBounds corrects it at once or through a spring.
 * Bounds and clip are in panel space but movement is in the parent's, so offsets are scaled
 * between the two.
 */
#include "engine/ui/ui_scroll_view.h"

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/spring_panel.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSpringStrength = 13;
constexpr float kMomentumDamping = 9;  // per second

Rect ClipRect(const UIPanel& panel) {
    const Vector4 r = panel.finalClipRegion();
    // Turns centre and size into a corner and size: (0, 0, 300, 200) gives a rectangle from (-150,
    // -100).
    return {r.x - r.z * 0.5f, r.y - r.w * 0.5f, r.z, r.w};
}

// How far a range must move to sit inside a window: no gap when it is the larger, no overhang
// when it is the smaller.
float Constrain(float min, float max, float windowMin, float windowMax) {
    // With a window from 100 to 400, content from 0 to 500 covers it and stays; content from 150
    // to 650 leaves a gap of 50 and gets -50.
    if (max - min > windowMax - windowMin) {
        if (min > windowMin) return windowMin - min;
        if (max < windowMax) return windowMax - max;
        return 0;
    }
    if (min < windowMin) return windowMin - min;
    if (max > windowMax) return windowMax - max;
    return 0;
}

}  // namespace

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

Bounds UIScrollView::bounds() const {
    bool any = false;
    Bounds b;
    const Transform& self = transform();
    for (const UIWidget* w : GetComponentsInChildren<UIWidget>()) {
        if (!w->enabled()) continue;
        for (const Vector3& corner : w->worldCorners()) {
            const Vector3 local = self.InverseTransformPoint(corner);
            if (!any) {
                // Starts the box at the first corner, not at the origin, which would otherwise be
                // counted as content. With no enabled widget the default Bounds is returned.
                b = Bounds(local, Vector3::zero());
                any = true;
            } else {
                b.Encapsulate(local);
            }
        }
    }
    return b;
}

Vector3 UIScrollView::ConstrainOffset() const {
    const UIPanel* p = panel();
    if (!p) return Vector3::zero();
    const Rect clip = ClipRect(*p);
    const Bounds b = bounds();
    Vector3 offset(Constrain(b.min().x, b.max().x, clip.xMin(), clip.xMax()),
                   Constrain(b.min().y, b.max().y, clip.yMin(), clip.yMax()), 0);
    if (movement == UIScrollMovement::Horizontal) offset.y = 0;
    if (movement == UIScrollMovement::Vertical) offset.x = 0;
    // The content moves in the parent's space; the bounds are in the panel's.
    return Vector3::Scale(offset, transform().localScale());
}

void UIScrollView::MoveRelative(Vector3 offset) {
    transform().SetLocalPosition(transform().localPosition() + offset);
    if (UIPanel* p = panel()) {
        const Vector3 scale = transform().localScale();
        Vector2 clip = p->clipOffset();
        // The offset is in the parent's space and the clip in the panel's: at scale 2, moving by
        // 10 shifts the clip by -5. A zero scale leaves the clip alone.
        clip.x -= scale.x != 0 ? offset.x / scale.x : 0;
        clip.y -= scale.y != 0 ? offset.y / scale.y : 0;
        p->SetClipOffset(clip);
    }
}

void UIScrollView::StopSpring() {
    if (SpringPanel* spring = GetComponent<SpringPanel>()) spring->SetEnabled(false);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const Vector3 offset = ConstrainOffset();
    // Less than 0.01 units off counts as inside, so rounding leftovers do not start another
    // correction.
    if (offset.sqrMagnitude() < 0.0001f) return false;
    if (instant || dragEffect != UIScrollDragEffect::MomentumAndSpring) {
        MoveRelative(offset);
        velocity_ = Vector2::zero();
    } else {
        velocity_ = Vector2::zero();
        // Nothing moves yet here; the spring gets the final position as its target. True therefore
        // means that a correction was needed, not that it is complete.
        SpringPanel::Begin(&gameObject(), transform().localPosition() + offset, kSpringStrength);
    }
    return true;
}

void UIScrollView::SetDragAmount(float x, float y) {
    UIPanel* p = panel();
    if (!p) return;
    StopSpring();
    velocity_ = Vector2::zero();
    const Rect clip = ClipRect(*p);
    const Bounds b = bounds();
    Vector3 offset;
    if (movement != UIScrollMovement::Vertical) {
        // At 0 the left edges meet, at 1 the right edges. Content 500 wide in a window of 300 has
        // 200 to spare, so 0.5 puts its left edge 100 left of the window's.
        const float wantedMin = clip.xMin() - x * ((b.max().x - b.min().x) - clip.width);
        offset.x = wantedMin - b.min().x;
    }
    if (movement != UIScrollMovement::Horizontal) {
        // Measured from the top, as y grows upwards: 0 aligns the top edges and larger values lift
        // the content.
        const float wantedMax = clip.yMax() + y * ((b.max().y - b.min().y) - clip.height);
        offset.y = wantedMax - b.max().y;
    }
    MoveRelative(Vector3::Scale(offset, transform().localScale()));
}

Vector2 UIScrollView::dragAmount() const {
    const UIPanel* p = panel();
    if (!p) return Vector2::zero();
    const Rect clip = ClipRect(*p);
    const Bounds b = bounds();
    const float spanX = (b.max().x - b.min().x) - clip.width;
    const float spanY = (b.max().y - b.min().y) - clip.height;
    // The inverse of SetDragAmount. Content exactly as large as the window has no span to divide
    // by and reports 0.
    return {spanX != 0 ? (clip.xMin() - b.min().x) / spanX : 0, spanY != 0 ? (b.max().y - clip.yMax()) / spanY : 0};
}

void UIScrollView::ResetPosition() { SetDragAmount(0, 0); }

int UIScrollView::AddDragFinished(std::function<void()> listener) {
    dragFinished_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void UIScrollView::RemoveDragFinished(int id) {
    std::erase_if(dragFinished_, [id](const auto& entry) { return entry.first == id; });
}

void UIScrollView::NotifyDragFinished() {
    // Because of the copy, a listener removed during the run is still called this time, and one
    // added waits for the next drag.
    const auto listeners = dragFinished_;  // a listener may unsubscribe
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
}

void UIScrollView::OnPress(bool down) {
    if (!isActiveAndEnabled()) return;
    if (down) {
        pressed_ = true;
        dragged_ = false;
        velocity_ = Vector2::zero();
        StopSpring();
        return;
    }
    // A release counts only after a press that this view accepted, for example not when it was
    // disabled at the time.
    if (!pressed_) return;
    pressed_ = false;
    // Momentum without spring also ends in an immediate correction, since RestrictWithinBounds
    // springs only for MomentumAndSpring.
    if (restrictWithinPanel) RestrictWithinBounds(dragEffect == UIScrollDragEffect::None);
    if (dragged_) {
        dragged_ = false;
        NotifyDragFinished();
    }
}

void UIScrollView::OnDrag(Vector2 screenDelta) {
    if (!isActiveAndEnabled() || !pressed_) return;
    const UiTouch* touch = UICamera::currentTouch();
    Camera* camera = touch && touch->camera ? touch->camera.get() : FindUiCameraFor(gameObject());
    if (!touch || !camera) return;
    // Converts the touch's previous and present positions and subtracts them, so the camera's own
    // position cancels out and only the movement is left.
    const Vector3 from = camera->ScreenToWorldPoint({touch->position.x - screenDelta.x, touch->position.y - screenDelta.y, 0});
    const Vector3 to = camera->ScreenToWorldPoint({touch->position.x, touch->position.y, 0});
    const Transform* parent = transform().parent();
    Vector3 offset = parent ? parent->InverseTransformVector(to - from) : to - from;
    offset.z = 0;
    if (movement == UIScrollMovement::Horizontal) offset.y = 0;
    if (movement == UIScrollMovement::Vertical) offset.x = 0;
    dragged_ = true;
    MoveRelative(offset);
    if (dragEffect != UIScrollDragEffect::None) {
        // The floor on the frame time keeps a very short frame from turning a small movement into
        // a huge speed.
        const float dt = std::max(Time::unscaledDeltaTime(), 1.0f / 120.0f);
        const Vector2 sample(offset.x / dt, offset.y / dt);
        // Blends two thirds of the way to the newest sample to smooth out jitter: from rest, a
        // sample of 600 gives 402. A momentumAmount of 35 leaves the sample unscaled.
        velocity_ = Vector2::Lerp(velocity_, sample * (momentumAmount / 35.0f), 0.67f);
    }
    if (restrictWithinPanel && dragEffect == UIScrollDragEffect::None) RestrictWithinBounds(true);
}

void UIScrollView::Update() {
    // A spring (springing back, or centring on a child) takes over from the momentum.
    if (const SpringPanel* spring = GetComponent<SpringPanel>(); spring && spring->enabled()) velocity_ = Vector2::zero();
    // While pressed the speed is kept, because OnDrag is still measuring it; after the release,
    // anything below one unit per second counts as stopped.
    if (pressed_ || velocity_.sqrMagnitude() < 1.0f) {
        if (!pressed_) velocity_ = Vector2::zero();
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    MoveRelative({velocity_.x * dt, velocity_.y * dt, 0});
    // Exponential decay makes the slowing independent of the frame rate: after 0.1 seconds about
    // 41% of the speed is left.
    velocity_ = velocity_ * std::exp(-kMomentumDamping * dt);
    if (restrictWithinPanel && RestrictWithinBounds(dragEffect != UIScrollDragEffect::MomentumAndSpring))
        velocity_ = Vector2::zero();
}

UIScrollView* UIDragScrollView::target() {
    // The view found is remembered, so the search upwards is not repeated while the pointer holds,
    // even if the item moves under another view.
    if (!scrollView) scrollView = GetComponentInParent<UIScrollView>();
    return scrollView.get();
}

void UIDragScrollView::OnPress(bool down) {
    if (UIScrollView* s = target(); s && isActiveAndEnabled()) s->OnPress(down);
}

void UIDragScrollView::OnDrag(Vector2 screenDelta) {
    if (UIScrollView* s = target(); s && isActiveAndEnabled()) s->OnDrag(screenDelta);
}

}  // namespace engine
