// tools/synth/one_pole_filter.h: the gentlest low and high pass there is (6 dB per octave per pole).
#pragma once

#include <cmath>
#include <numbers>

namespace tools {

class OnePoleFilter {
public:
    static double Coefficient(double cutoffHz, int sampleRate) {
        return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate);
    }

    double LowPass(double input, double coefficient) {
        state_ += coefficient * (input - state_);
        return state_;
    }

    double HighPass(double input, double coefficient) { return input - LowPass(input, coefficient); }

private:
    double state_ = 0.0;
};

}  // namespace tools
