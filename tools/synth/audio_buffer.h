// tools/synth/audio_buffer.h: rendered sound, interleaved float frames.
#pragma once

#include <cstddef>
#include <vector>

namespace tools {

struct AudioBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // frame after frame, one value per channel

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

}  // namespace tools
