// tools/synth/oscillator.h: one waveform at a changing frequency. Square and saw are band-limited at
// their edges (PolyBLEP), which keeps high notes from aliasing into a hiss.
#pragma once

#include "tools/synth/noise_source.h"
#include "tools/synth/sound_clip.h"

namespace tools {

class Oscillator {
public:
    Oscillator(Waveform wave, double duty, std::uint32_t seed) : wave_(wave), duty_(duty), noise_(seed) {}

    double Next(double frequencyHz, int sampleRate);

private:
    Waveform wave_;
    double duty_;
    double phase_ = 0.0;
    NoiseSource noise_;
};

}  // namespace tools
