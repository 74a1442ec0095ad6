// tools/texgen/png_writer.h: writes a painted canvas as an RGBA PNG file.
#pragma once

#include "tools/texgen/canvas.h"

#include <filesystem>
#include <stdexcept>

namespace tools {

class PngWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates the folders on the way; throws PngWriteError when the file cannot be written.
void WritePng(const Canvas& canvas, const std::filesystem::path& path);

}  // namespace tools
