/*
 * Stands in for a machine from memory: events wait in one queue that PollEvents empties in order,
 * and WaitUntil jumps the clock forward instead of sleeping, never back.
 */
#include "engine/backend/headless/headless_backend.h"

namespace engine {

void HeadlessBackend::PollEvents(std::vector<BackendEvent>& out) {
    while (!events_.empty()) {
        out.push_back(events_.front());
        events_.pop_front();
    }
}

void HeadlessBackend::Present(const FrameOutput& frame) {
    // Copies the two pointers, not the render and UI data behind them.
    lastFrame_ = frame;
    ++presented_;
}

void HeadlessBackend::WaitUntil(double seconds) {
    if (seconds > clock_) clock_ = seconds;
}

void HeadlessBackend::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    BackendEvent e;
    e.type = BackendEvent::Type::Resize;
    e.width = width;
    e.height = height;
    events_.push_back(e);
}

}  // namespace engine
