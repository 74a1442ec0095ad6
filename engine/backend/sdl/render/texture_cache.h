// GL copies of the engine's textures, made on first use and made again when the pixels change.
// Rows are flipped on the way up, so v = 0 is the bottom row as the UI and meshes expect. A
// render texture gets a framebuffer instead, whose colour texture is what Get hands out.
#pragma once

#include "engine/backend/sdl/render/gl_texture.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture2D;

class TextureCache {
public:
    const GlTexture& Get(const Texture2D& texture);
    // Draws into the render texture from now on (with a depth buffer of its own).
    void BindTarget(const Texture2D& renderTexture);
    // Drops the copies that no frame used for a while (their textures may be gone).
    void EndFrame();

private:
    struct Entry {
        GlTexture texture;
        uint32_t version = 0;
        int lastUsed = 0;
        unsigned framebuffer = 0, depth = 0;  // a render texture's

        Entry() = default;
        Entry(Entry&& other) noexcept;
        Entry& operator=(Entry&&) = delete;
        ~Entry();
    };
    Entry& Use(const Texture2D& texture);
    void MakeTarget(Entry& e, int width, int height);
    std::unordered_map<uint64_t, Entry> entries_;
    int frame_ = 0;
};

}  // namespace engine
