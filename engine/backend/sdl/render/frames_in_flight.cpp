#include "engine/backend/sdl/render/frames_in_flight.h"

namespace engine {

namespace {

// A wait gives up after this long and tries again, so a slow frame is waited for however long
// it takes without a driver having to handle an endless timeout.
constexpr GLuint64 kWaitStepNanoseconds = 1'000'000'000;

}  // namespace

FramesInFlight::~FramesInFlight() {
    for (GLsync fence : fences_)
        if (fence) glDeleteSync(fence);
}

void FramesInFlight::WaitForRoom() {
    GLsync& fence = fences_[oldest_];
    if (!fence) return;
    GLenum state = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitStepNanoseconds);
    while (state == GL_TIMEOUT_EXPIRED) state = glClientWaitSync(fence, 0, kWaitStepNanoseconds);
    glDeleteSync(fence);
    fence = nullptr;
}

void FramesInFlight::FrameSubmitted() {
    GLsync& fence = fences_[oldest_];
    if (fence) glDeleteSync(fence);  // submitted without waiting for room: the old fence is not needed
    fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The offscreen driver's swap flushes nothing: hand the frame over now, so the GPU draws it
    // while the CPU works out the next one.
    glFlush();
    oldest_ = (oldest_ + 1) % fences_.size();
}

}  // namespace engine
