// Holds a touch on a UI object while its mapped key is down: the key map's keys become touches
// like any other, so the primary pointer and the widgets see them as fingers.
#pragma once

#include "engine/backend/backend.h"
#include "engine/backend/sdl/key_map.h"
#include "engine/math/vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class KeyTouches {
public:
    // Touch ids of held keys start here, far above any finger's.
    static constexpr int kFirstTouchId = 1000;

    // The screen point (pixels, origin bottom-left) to touch for an object path; empty when the
    // object is missing, inactive or cannot be touched.
    using ObjectPoint = std::function<std::optional<Vector2>(const std::string& path)>;

    KeyTouches(KeyMap map, ObjectPoint point) : map_(std::move(map)), point_(std::move(point)) {
        held_.resize(map_.bindings.size());
    }

    // Puts a touch down (or up) right after each mapped key's down (or up) event.
    void Apply(std::vector<BackendEvent>& events);
    const KeyMap& map() const { return map_; }

private:
    KeyMap map_;
    ObjectPoint point_;
    std::vector<std::optional<Vector2>> held_;  // per binding: where its touch is down
};

}  // namespace engine
