/*
 * Turns backend touch events into messages sent by name to the object under the finger. Down
 * stores the object it hits in a UiTouch, and Move and Up keep addressing that object wherever the
 * finger goes; the layout is tested again at release only to decide on a click. Handlers run
 * inside Send and may change touches_, so code that goes on after a message works on a copy or
 * looks the touch up again. Hover is tracked apart from touches, in hovered_.
 */
#include "engine/ui/ui_touch_router.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positive when p lies left of the line from a to b (y up), negative when right, zero on it: a
// (0,0), b (1,0), p (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The point is outside once two edges see it on opposite sides, so either winding works and a
// point on an edge counts as inside. The corners must go round a convex quad in order.
bool InsideQuad(const Vector2 (&c)[4], Vector2 p) {
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float side = Cross(c[i], c[(i + 1) % 4], p);
        anyPositive |= side > 0;
        anyNegative |= side < 0;
    }
    return !(anyPositive && anyNegative);
}

bool Touchable(GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return false;
    // A disabled button lets touches through, as if it had no collider.
    const UIButton* button = object.GetComponent<UIButton>();
    return !button || button->isEnabled();
}

UICamera* UiCameraOf(Camera* camera) { return camera ? camera->GetComponent<UICamera>() : nullptr; }

}  // namespace

// The first match wins, so this relies on hitTargets() listing the topmost target first. The
// result points into the layout and must not be kept across a rebuild.
const UiHitTarget* UiTouchRouter::HitTest(const UiLayout& layout, Vector2 point) {
    for (const UiHitTarget& target : layout.hitTargets()) {
        GameObject* object = target.object.get();
        if (!object || !target.clip.Contains(point) || !InsideQuad(target.corners, point)) continue;
        if (Touchable(*object)) return &target;
    }
    return nullptr;
}

void UiTouchRouter::OnEvent(const BackendEvent& e, const UiLayout& layout) {
    const Vector2 p(e.x, e.y);
    switch (e.type) {
        case BackendEvent::Type::TouchDown: Down(e.touchId, p, layout); break;
        case BackendEvent::Type::TouchMove: Move(e.touchId, p); break;
        case BackendEvent::Type::TouchUp: Up(e.touchId, p, false, layout); break;
        case BackendEvent::Type::TouchCancel: Up(e.touchId, p, true, layout); break;
        case BackendEvent::Type::Hover: Hover(p, layout); break;
        // Up removes the touch before it sends anything, so taking the last one each time drains
        // the list. Cancelling means no clicks.
        case BackendEvent::Type::FocusLost:
            while (!touches_.empty()) Up(touches_.back().id, touches_.back().position, true, layout);
            break;
        default: break;
    }
}

// Sends no OnPress(false) or OnDragEnd; later moves and releases of the dropped ids find no touch
// and are ignored.
void UiTouchRouter::Clear() {
    touches_.clear();
    hovered_ = nullptr;
    current_ = nullptr;
}

bool UiTouchRouter::anyPressed() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const UiTouch& t) { return t.pressed.get() != nullptr; });
}

UiTouch* UiTouchRouter::Find(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const UiTouch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void UiTouchRouter::Send(UiTouch& touch, GameObject* target, const char* method, const Value& arg) {
    if (!target || target->IsDestroying()) return;
    // A handler may add or end touches; `touch` is copied so the pointer stays valid.
    UiTouch snapshot = touch;
    // Restored afterwards, so a message sent from within a handler leaves the outer touch current
    // again.
    const UiTouch* previous = current_;
    current_ = &snapshot;
    target->SendMessage(method, arg);
    current_ = previous;
}

void UiTouchRouter::Down(int id, Vector2 position, const UiLayout& layout) {
    if (Find(id)) Up(id, position, true, layout);  // a lost release
    UiTouch touch;
    touch.id = id;
    touch.position = touch.startPosition = position;
    if (const UiHitTarget* hit = HitTest(layout, position)) {
        touch.pressed = hit->object;
        touch.camera = hit->camera;
    }
    // Stored even when nothing was hit: touches() then lists it, but anyPressed() does not count
    // it.
    touches_.push_back(touch);
    Send(touches_.back(), touch.pressed.get(), "OnPress", true);
}

void UiTouchRouter::Move(int id, Vector2 position) {
    UiTouch* touch = Find(id);
    if (!touch) return;
    touch->delta = position - touch->position;
    touch->position = position;
    // Sums the path, not the distance from the start: 5 right and 5 back makes 10, which passes
    // the fallback threshold of 8.
    touch->travelled += std::sqrt(touch->delta.x * touch->delta.x + touch->delta.y * touch->delta.y);
    GameObject* pressed = touch->pressed.get();
    if (!pressed) return;
    const UICamera* ui = UiCameraOf(touch->camera.get());
    const float threshold = ui ? ui->dragThreshold : 8.0f;
    if (!touch->dragStarted) {
        if (touch->travelled < threshold) return;
        touch->dragStarted = true;
        Send(*touch, pressed, "OnDragStart");
        // OnDragStart may have ended this touch or made the vector reallocate, so the old pointer
        // cannot be used.
        touch = Find(id);
        if (!touch) return;
    }
    Send(*touch, touch->pressed.get(), "OnDrag", touch->delta);
}

void UiTouchRouter::Up(int id, Vector2 position, bool cancelled, const UiLayout& layout) {
    UiTouch* found = Find(id);
    if (!found) return;
    UiTouch touch = *found;
    // Removed before any message goes out, so handlers find the touch already gone; the copy
    // carries its data through the messages below.
    touches_.erase(touches_.begin() + (found - touches_.data()));
    touch.delta = position - touch.position;
    touch.position = position;
    GameObject* pressed = touch.pressed.get();
    if (!pressed) return;
    if (touch.dragStarted) Send(touch, pressed, "OnDragEnd");
    Send(touch, touch.pressed.get(), "OnPress", false);
    if (cancelled) return;
    const UICamera* ui = UiCameraOf(touch.camera.get());
    const float clickThreshold = ui ? ui->clickThreshold : 40.0f;
    const UiHitTarget* hit = HitTest(layout, position);
    // Dragging does not rule out a click: with the fallback limits, a touch that travelled 20 and
    // ends on its object gets OnDragEnd, OnPress(false) and then OnClick.
    if (hit && hit->object.get() == touch.pressed.get() && touch.travelled < clickThreshold)
        Send(touch, touch.pressed.get(), "OnClick");
}

void UiTouchRouter::Hover(Vector2 position, const UiLayout& layout) {
    const UiHitTarget* hit = HitTest(layout, position);
    GameObject* now = hit ? hit->object.get() : nullptr;
    if (now == hovered_.get()) return;
    UiTouch pointer;
    pointer.position = position;
    GameObject* before = hovered_.get();
    // Set before the messages, so hovered() already names the new object while the old one hears
    // OnHover(false).
    hovered_ = now;
    Send(pointer, before, "OnHover", false);
    Send(pointer, now, "OnHover", true);
}

}  // namespace engine
