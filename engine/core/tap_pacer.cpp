/*
 * Rewrites the caller's event list in place: events held by the last call come first, then the new
 * ones, and a touch event either passes or is held for the next call. Other events pass at once,
 * so they can overtake a held touch.
 */
#include "engine/core/tap_pacer.h"

#include <algorithm>

namespace engine {

namespace {

bool IsTouch(BackendEvent::Type type) {
    return type == BackendEvent::Type::TouchDown || type == BackendEvent::Type::TouchMove ||
           type == BackendEvent::Type::TouchUp || type == BackendEvent::Type::TouchCancel;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

void TapPacer::Pace(std::vector<BackendEvent>& events) {
    if (heldBack_.empty() && events.empty()) return;
    std::vector<BackendEvent> incoming;
    incoming.swap(heldBack_);
    incoming.insert(incoming.end(), events.begin(), events.end());
    events.clear();
    std::vector<int> downThisFrame, waiting;
    for (const BackendEvent& e : incoming) {
        if (!IsTouch(e.type)) {
            events.push_back(e);
            continue;
        }
        const bool ends = e.type == BackendEvent::Type::TouchUp || e.type == BackendEvent::Type::TouchCancel;
        // Down, up, down of touch 1 in one frame: the first down passes, the up is held and puts 1
        // in waiting, and the second down must follow it. On the next call both pass, as
        // downThisFrame starts empty.
        if (Contains(waiting, e.touchId) || (ends && Contains(downThisFrame, e.touchId))) {
            if (!Contains(waiting, e.touchId)) waiting.push_back(e.touchId);
            heldBack_.push_back(e);
            continue;
        }
        if (e.type == BackendEvent::Type::TouchDown) downThisFrame.push_back(e.touchId);
        events.push_back(e);
    }
}

}  // namespace engine
