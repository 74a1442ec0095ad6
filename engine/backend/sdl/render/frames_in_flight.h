// Holds the CPU at most two frames ahead of the GPU. The driver queues draws without limit and
// keeps every queued frame's memory; where nothing throttles the swap (the offscreen video
// driver) a frame loop that never waits would run any number of frames ahead.
#pragma once

#include "engine/backend/sdl/gl.h"

#include <array>
#include <cstddef>

namespace engine {

class FramesInFlight {
public:
    static constexpr int kLimit = 2;

    FramesInFlight() = default;
    ~FramesInFlight();
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    // Before a frame is drawn: blocks until the GPU has finished the frame kLimit frames back.
    void WaitForRoom();
    // After a frame was handed over (swapped): marks its end and starts the GPU on it.
    void FrameSubmitted();

private:
    std::array<GLsync, kLimit> fences_{};
    size_t oldest_ = 0;  // the slot of the frame kLimit frames back, reused for the next one
};

}  // namespace engine
