// GL copies of the engine's textures, made on first use and made again when the pixels change.
// Rows are flipped on the way up, so v = 0 is the bottom row as the UI and meshes expect.
#pragma once

#include "engine/backend/sdl/render/gl_texture.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture2D;

class TextureCache {
public:
    const GlTexture& Get(const Texture2D& texture);
    // Drops the copies that no frame used for a while (their textures may be gone).
    void EndFrame();

private:
    struct Entry {
        GlTexture texture;
        uint32_t version = 0;
        int lastUsed = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    int frame_ = 0;
};

}  // namespace engine
