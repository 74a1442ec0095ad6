// The backend of tests and CI: no window, no sound, a screen of a chosen size, events pushed by
// code, and a clock that only moves when the world steps.
#pragma once

#include "engine/backend/backend.h"

#include <deque>

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}

    bool isHeadless() const override { return true; }
    // Kept by default so tests can read what would be drawn; the program's headless runs turn it off.
    bool wantsSceneData() const override { return keepSceneData_; }
    void SetKeepSceneData(bool keep) { keepSceneData_ = keep; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    void PollEvents(std::vector<BackendEvent>& out) override;
    void Present(const FrameOutput& frame) override;
    double Now() override { return clock_; }
    void WaitUntil(double seconds) override;

    void QueueEvent(const BackendEvent& event) override { events_.push_back(event); }
    void Push(const BackendEvent& event) { QueueEvent(event); }
    // Changes the screen size and queues the resize event a window would send.
    void Resize(int width, int height);

    const FrameOutput& lastFrame() const { return lastFrame_; }
    int presentedFrames() const { return presented_; }

private:
    int width_, height_;
    double clock_ = 0;
    std::deque<BackendEvent> events_;
    FrameOutput lastFrame_;
    int presented_ = 0;
    bool keepSceneData_ = true;
};

}  // namespace engine
