#include "engine/backend/sdl/render/texture_cache.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
constexpr int kUnusedFrames = 600;
}

const GlTexture& TextureCache::Get(const Texture2D& texture) {
    const uint64_t key = (static_cast<uint64_t>(texture.id().index) << 32) | texture.id().generation;
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    if (e.texture.id() == 0 || e.version != texture.version()) {
        const int w = texture.width(), h = texture.height();
        const std::vector<uint8_t>& src = texture.pixels();
        std::vector<uint8_t> bottomUp(src.size());
        const size_t row = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h && (static_cast<size_t>(h) * row) <= src.size(); ++y)
            std::copy_n(&src[static_cast<size_t>(h - 1 - y) * row], row, &bottomUp[static_cast<size_t>(y) * row]);
        e.texture = GlTexture(w, h, GlTexture::Format::Rgba, bottomUp.data());
        e.version = texture.version();
    }
    return e.texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kUnusedFrames; });
}

}  // namespace engine
