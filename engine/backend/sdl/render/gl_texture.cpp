/*
 * Creates a 2D texture with clamped edges and no mipmaps, replaces rows of it and deletes it with
 * its owner. Pixels are tightly packed, one byte each for Alpha and four for Rgba, and the format
 * chosen at construction decides how later uploads read them. An id of 0 means there is no texture
 * to delete.
 */
#include "engine/backend/sdl/render/gl_texture.h"

#include "engine/backend/sdl/gl.h"

#include <cstddef>

namespace engine {

GlTexture::GlTexture(int width, int height, Format format, const uint8_t* pixels, bool smooth)
    : width_(width), height_(height), format_(format) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's default alignment of 4 would misread an Alpha texture 5 pixels wide, taking 8 bytes a
    // row instead of 5.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == Format::Alpha) {
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
}

GlTexture::~GlTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteTextures(1, &id_);
        id_ = other.id_;
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
        other.id_ = 0;
    }
    return *this;
}

void GlTexture::UploadRows(const uint8_t* pixels, int firstRow, int endRow) {
    if (endRow <= firstRow) return;
    const int bytesPerPixel = format_ == Format::Alpha ? 1 : 4;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The buffer holds the whole image, so the source skips the earlier rows: firstRow 3 in an
    // Rgba texture 10 wide starts at byte 120.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, endRow - firstRow, format_ == Format::Alpha ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels + static_cast<size_t>(firstRow) * width_ * bytesPerPixel);
}

}  // namespace engine
