/*
 * Rewrites a batch of events so that a mapped key's press or release is followed by a touch event,
 * with held_ remembering between batches where each touch went down.
 */
#include "engine/backend/sdl/key_touches.h"

namespace engine {

void KeyTouches::Apply(std::vector<BackendEvent>& events) {
    if (map_.bindings.empty()) return;
    std::vector<BackendEvent> out;
    out.reserve(events.size());
    for (const BackendEvent& e : events) {
        out.push_back(e);
        if (e.type != BackendEvent::Type::KeyDown && e.type != BackendEvent::Type::KeyUp) continue;
        const KeyBinding* binding = map_.Find(e.key);
        if (!binding) continue;
        const size_t index = static_cast<size_t>(binding - map_.bindings.data());
        BackendEvent touch;
        touch.touchId = kFirstTouchId + static_cast<int>(index);
        if (e.type == BackendEvent::Type::KeyDown) {
            // A repeated KeyDown while the touch is held adds no second TouchDown.
            if (held_[index]) continue;
            std::optional<Vector2> at = point_ ? point_(binding->object) : std::nullopt;
            if (!at) continue;  // the object is not on screen now: the key only counts as a key
            held_[index] = at;
            touch.type = BackendEvent::Type::TouchDown;
        } else {
            if (!held_[index]) continue;
            touch.type = BackendEvent::Type::TouchUp;
        }
        // The release uses the point stored at the press, so the two match even if the object has
        // since moved or vanished; the slot is cleared only after this read.
        touch.x = held_[index]->x;
        touch.y = held_[index]->y;
        if (e.type == BackendEvent::Type::KeyUp) held_[index].reset();
        out.push_back(touch);
    }
    events.swap(out);
}

}  // namespace engine
