/*
 * Keeps a GL texture for each Texture2D in use, found by its id. Get uploads pixels when the entry
 * is new or its version has changed; render targets instead get a framebuffer from MakeTarget,
 * whether Get or BindTarget asks first. Each use stamps the entry with the current frame, and
 * EndFrame, meant to run once a frame, drops those left idle too long.
 */
#include "engine/backend/sdl/render/texture_cache.h"

#include "engine/backend/sdl/gl.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
constexpr int kUnusedFrames = 600;
}

// The source gives up its framebuffer and depth buffer, as its destructor would otherwise delete
// the ones now owned here.
TextureCache::Entry::Entry(Entry&& other) noexcept
    : texture(std::move(other.texture)), version(other.version), lastUsed(other.lastUsed),
      framebuffer(other.framebuffer), depth(other.depth) {
    other.framebuffer = other.depth = 0;
}

TextureCache::Entry::~Entry() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

TextureCache::Entry& TextureCache::Use(const Texture2D& texture) {
    // Index in the upper half, generation in the lower: a reused index with a new generation gets
    // its own entry and not the old picture.
    const uint64_t key = (static_cast<uint64_t>(texture.id().index) << 32) | texture.id().generation;
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    return e;
}

const GlTexture& TextureCache::Get(const Texture2D& texture) {
    Entry& e = Use(texture);
    if (texture.isRenderTarget()) {
        // Shown before any camera drew into it: a clear picture of the right size.
        if (!e.framebuffer) MakeTarget(e, texture.width(), texture.height());
        return e.texture;
    }
    if (e.texture.id() == 0 || e.version != texture.version()) {
        const int w = texture.width(), h = texture.height();
        const std::vector<uint8_t>& src = texture.pixels();
        std::vector<uint8_t> bottomUp(src.size());
        const size_t row = static_cast<size_t>(w) * 4;
        // Source rows run top down and GL's bottom up, so with height 4 the first row written is
        // source row 3.
        for (int y = 0; y < h && (static_cast<size_t>(h) * row) <= src.size(); ++y)
            std::copy_n(&src[static_cast<size_t>(h - 1 - y) * row], row, &bottomUp[static_cast<size_t>(y) * row]);
        e.texture = GlTexture(w, h, GlTexture::Format::Rgba, bottomUp.data());
        e.version = texture.version();
    }
    return e.texture;
}

void TextureCache::BindTarget(const Texture2D& renderTexture) {
    Entry& e = Use(renderTexture);
    if (!e.framebuffer) MakeTarget(e, renderTexture.width(), renderTexture.height());
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
}

void TextureCache::MakeTarget(Entry& e, int width, int height) {
    // GL rows run bottom up, as the UI and meshes read every texture.
    e.texture = GlTexture(width, height, GlTexture::Format::Rgba, nullptr);
    glGenRenderbuffers(1, &e.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // Get can lead here while a camera is drawing, so the framebuffer bound before is noted and
    // bound again at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &e.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("a render texture's framebuffer is incomplete");
    // The scissor and the depth mask both limit glClear; left as they were, they could keep parts
    // of the new buffers undefined.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void TextureCache::EndFrame() {
    ++frame_;
    // An entry last used in frame 100 survives frame 700 and goes in 701. A render target dropped
    // this way loses its picture and starts out clear when next used.
    std::erase_if(entries_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kUnusedFrames; });
}

}  // namespace engine
