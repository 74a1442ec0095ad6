// Reading back what the GL drew and writing it as a PNG.
#pragma once

#include "engine/backend/sdl/image.h"

#include <string>

namespace engine {

// The current framebuffer's colour, flipped from GL's bottom-up rows.
Image ReadFramebuffer(int width, int height);

// Writes the image as a PNG; false (with the reason in `error`) when the file cannot be written.
bool WritePng(const Image& image, const std::string& file, std::string& error);

}  // namespace engine
