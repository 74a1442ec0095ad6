/*
 * Makes the folder, converts the canvas to 8-bit RGBA and hands it to stb_image_write, throwing
 * PngWriteError if either the folder or the file fails.
 */
#include "tools/texgen/png_writer.h"

#include <stb_image_write.h>

#include <system_error>

namespace tools {

void WritePng(const Canvas& canvas, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        throw PngWriteError(path.parent_path().string() + ": cannot create the folder: " + error.message());
    }
    auto pixels = canvas.ToRgba8();
    // Rows are packed, so the stride is width * 4 bytes; a return of 0 means failure.
    if (stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, pixels.data(), canvas.Width() * 4) == 0) {
        throw PngWriteError(path.string() + ": cannot write");
    }
}

}  // namespace tools
