// One GL texture, deleted with its owner.
#pragma once

#include <cstdint>

namespace engine {

class GlTexture {
public:
    enum class Format { Rgba, Alpha };  // Alpha: one byte a pixel, read as white with that alpha

    GlTexture() = default;
    GlTexture(int width, int height, Format format, const uint8_t* pixels, bool smooth = true);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept { *this = static_cast<GlTexture&&>(other); }
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces rows [firstRow, endRow) from a full-size pixel buffer (top row first).
    void UploadRows(const uint8_t* pixels, int firstRow, int endRow);
    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned id_ = 0;
    int width_ = 0, height_ = 0;
    Format format_ = Format::Rgba;
};

}  // namespace engine
