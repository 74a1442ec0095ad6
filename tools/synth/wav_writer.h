// tools/synth/wav_writer.h: writes a rendered clip as a 16-bit PCM WAV file.
#pragma once

#include "tools/synth/audio_buffer.h"

#include <filesystem>
#include <stdexcept>

namespace tools {

class WavWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates the folders on the way; throws WavWriteError when the file cannot be written.
void WriteWav(const AudioBuffer& buffer, const std::filesystem::path& path);

}  // namespace tools
