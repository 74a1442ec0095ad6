/*
 * Builds a voice one sample at a time: oscillator, optional tanh drive, low-pass, high-pass, then
 * envelope and gain. Pitch and filter cutoffs are read at the progress through the voice, from 0
 * towards 1. The oscillator and filter stages are stepped once per sample and made anew for each
 * call, so samples have to be made in time order.
 */
#include "tools/synth/voice_renderer.h"

#include "tools/synth/one_pole_filter.h"
#include "tools/synth/oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tools {

namespace {

class FilterChain {
public:
    // A cutoff that does not move gets its coefficient once here; a sweep has it worked out again
    // for each sample.
    FilterChain(const std::optional<Filter>& filter, int sampleRate) : filter_(filter), sampleRate_(sampleRate) {
        if (filter_ && filter_->cutoff.from == filter_->cutoff.to) {
            fixedCoefficient_ = OnePoleFilter::Coefficient(filter_->cutoff.from, sampleRate_);
        }
    }

    double LowPass(double input, double progress) {
        if (!filter_) {
            return input;
        }
        double coefficient = CoefficientAt(progress);
        for (int i = 0; i < filter_->poles; ++i) {
            input = stages_[i].LowPass(input, coefficient);
        }
        return input;
    }

    double HighPass(double input, double progress) {
        if (!filter_) {
            return input;
        }
        double coefficient = CoefficientAt(progress);
        for (int i = 0; i < filter_->poles; ++i) {
            input = stages_[i].HighPass(input, coefficient);
        }
        return input;
    }

private:
    double CoefficientAt(double progress) const {
        return fixedCoefficient_ ? *fixedCoefficient_
                                 : OnePoleFilter::Coefficient(filter_->cutoff.At(progress), sampleRate_);
    }

    std::optional<Filter> filter_;
    int sampleRate_;
    std::optional<double> fixedCoefficient_;
    // One filter per pole, each fed by the one before, so `poles` must not exceed 4.
    std::array<OnePoleFilter, 4> stages_;
};

}  // namespace

std::vector<float> RenderVoice(const Voice& voice, int sampleRate) {
    const double duration = voice.Duration();
    // Rounded up to keep a partial last frame: 0.1001 s at 44100 Hz is 4414.41, so 4415 frames. A
    // zero duration gives no frames, and the division by it below is not reached.
    const auto frames = static_cast<size_t>(std::ceil(duration * sampleRate));
    const double nyquistGuard = 0.45 * sampleRate;
    // Dividing by the curve's value at full scale keeps an input of 1 at 1 whatever the drive.
    const double driveNorm = voice.drive > 0.0 ? std::tanh(1.0 + voice.drive) : 1.0;

    Oscillator oscillator(voice.wave, voice.duty, voice.seed);
    FilterChain lowpass(voice.lowpass, sampleRate);
    FilterChain highpass(voice.highpass, sampleRate);
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        double time = static_cast<double>(i) / sampleRate;
        double progress = time / duration;
        double frequency = voice.frequency.At(progress);
        if (voice.vibrato.depth > 0.0) {
            double swing = std::sin(2.0 * std::numbers::pi * voice.vibrato.rate * time);
            // Depth is in semitones: 12 doubles the frequency at the top of the swing.
            frequency *= std::pow(2.0, voice.vibrato.depth * swing / 12.0);
        }
        // Capped after the vibrato, so the swing cannot lift the pitch past the guard (19845 Hz at
        // 44100).
        double sample = oscillator.Next(std::min(frequency, nyquistGuard), sampleRate);
        if (voice.drive > 0.0) {
            sample = std::tanh(sample * (1.0 + voice.drive)) / driveNorm;
        }
        sample = lowpass.LowPass(sample, progress);
        sample = highpass.HighPass(sample, progress);
        out[i] = static_cast<float>(sample * voice.envelope.LevelAt(time, voice.length) * voice.gain);
    }
    return out;
}

}  // namespace tools
