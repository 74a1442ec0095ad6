// The frame is drawn into a framebuffer of our own and then copied to the window. Its size is
// always the drawable's, also where the window system's surface does not follow a resize (the
// offscreen video driver), and the last frame stays readable after the swap for screenshots.
#pragma once

namespace engine {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes it the size given (recreating the buffers when that changed) and draws into it.
    void Bind(int width, int height);
    // Copies the frame to the window's framebuffer.
    void BlitToWindow();
    // Makes it the framebuffer that glReadPixels reads.
    void BindForReading() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
