/*
 * Turns float samples into 16-bit integers and writes them through libsndfile. Making the folder,
 * opening the file and writing the frames each throw WavWriteError on failure.
 */
#include "tools/synth/wav_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <system_error>
#include <vector>

namespace tools {

void WriteWav(const AudioBuffer& buffer, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        throw WavWriteError(path.parent_path().string() + ": cannot create the folder: " + error.message());
    }
    SF_INFO info{};
    info.samplerate = buffer.sampleRate;
    info.channels = buffer.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // The deleter closes the file on every way out, the throw below included.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path.c_str(), SFM_WRITE, &info), &sf_close);
    if (!file) {
        throw WavWriteError(path.string() + ": cannot write: " + sf_strerror(nullptr));
    }
    // Rounded here rather than by the library, so the bytes do not depend on its dither or clipping.
    std::vector<std::int16_t> pcm(buffer.samples.size());
    std::transform(buffer.samples.begin(), buffer.samples.end(), pcm.begin(), [](float sample) {
        // Clamping first keeps the result within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and
        // 1.5 is held at 32767 instead of overflowing.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    auto frames = static_cast<sf_count_t>(buffer.Frames());
    // The count is in frames, not samples: a stereo frame takes two values from `pcm`.
    if (sf_writef_short(file.get(), pcm.data(), frames) != frames) {
        throw WavWriteError(path.string() + ": write failed: " + sf_strerror(file.get()));
    }
}

}  // namespace tools
