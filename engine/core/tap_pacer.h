// Spreads a tap that comes within one frame's events over two frames: a touch that goes down and
// up (or is cancelled) in the same frame is released on the next one. Every system then sees the
// touch held for a frame, as a phone reports it; a desktop touchpad's tap, a quick click and a
// quick key of the key map come as both at once.
#pragma once

#include "engine/backend/backend.h"

#include <vector>

namespace engine {

class TapPacer {
public:
    // Puts the events held back last frame first and holds back this frame's early releases,
    // with every later event of the same touch, so each touch keeps its own order.
    void Pace(std::vector<BackendEvent>& events);

private:
    std::vector<BackendEvent> heldBack_;
};

}  // namespace engine
