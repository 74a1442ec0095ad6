/*
 * Produces one sample per call from the current phase, then moves the phase on by frequency over
 * sample rate. The phase carries over between calls, so the frequency can change at any sample
 * without a jump in the wave.
 */
#include "tools/synth/oscillator.h"

#include <cmath>
#include <numbers>

namespace tools {

namespace {

// Smooths the jump of a wave that steps at phase 0; dt is the phase advance of one sample.
double PolyBlep(double phase, double dt) {
    // Just after the step the correction rises from -1 to 0; just before it, from 0 to 1. A square
    // at phase 0 thus gives 1 - 1 = 0, the middle of its jump.
    if (phase < dt) {
        double t = phase / dt;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - dt) {
        double t = (phase - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::Next(double frequencyHz, int sampleRate) {
    double dt = frequencyHz / sampleRate;
    double value = 0.0;
    switch (wave_) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Waveform::Square: {
            value = phase_ < duty_ ? 1.0 : -1.0;
            value += PolyBlep(phase_, dt);
            // Shifts the phase so the falling edge at duty_ sits at 0, where PolyBlep expects a
            // step. It is subtracted because this edge goes down.
            double fallPhase = phase_ - duty_;
            if (fallPhase < 0.0) {
                fallPhase += 1.0;
            }
            value -= PolyBlep(fallPhase, dt);
            break;
        }
        case Waveform::Saw:
            value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
            break;
        case Waveform::Triangle:
            value = 4.0 * std::abs(phase_ - 0.5) - 1.0;
            break;
        case Waveform::Noise:
            // Noise ignores the frequency and leaves the phase alone.
            return noise_.Next();
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return value;
}

}  // namespace tools
