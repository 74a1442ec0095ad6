/*
 * Copies the bound framebuffer into a top-down, opaque image, and writes such an image to disk as
 * a PNG.
 */
#include "engine/backend/sdl/screenshot.h"

#include "engine/backend/sdl/gl.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

Image ReadFramebuffer(int width, int height) {
    Image image(width, height);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    // Rows come without padding, as the row arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 4;
    // With a height of 3, image row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    // The window is opaque whatever alpha the drawing left behind.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const Image& image, const std::string& file, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "nothing was drawn to write to " + file;
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A failure here is not reported by itself; the write below then fails and gives the error.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Cleared so that an error left by an earlier call isn't blamed for this write.
    errno = 0;
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + file + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace engine
