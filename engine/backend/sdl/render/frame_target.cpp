/*
 * Keeps an offscreen framebuffer with a colour and a depth-stencil renderbuffer, rebuilt when the
 * requested size changes. A frame goes through Bind, drawing, then BlitToWindow. The blit leaves
 * the window's framebuffer bound, so reading the frame back afterwards needs BindForReading first.
 */
#include "engine/backend/sdl/render/frame_target.h"

#include "engine/backend/sdl/gl.h"

#include <stdexcept>

namespace engine {

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release do nothing and force the next Bind to create everything
    // anew.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void FrameTarget::Bind(int width, int height) {
    if (width != width_ || height != height_ || !framebuffer_) {
        Release();
        // A size of 0 or less becomes 1, since a framebuffer with empty attachments is not
        // complete.
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the frame's framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void FrameTarget::BlitToWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, at the same size and origin, so GL_NEAREST has nothing to filter.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::BindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_); }

}  // namespace engine
