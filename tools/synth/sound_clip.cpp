/*
 * Computes how a voice's pitch or cutoff and its loudness change over time, and builds a clip's
 * output path.
 */
#include "tools/synth/sound_clip.h"

#include <algorithm>
#include <cmath>

namespace tools {

double Sweep::At(double progress) const {
    if (from == to) {
        return from;
    }
    progress = std::clamp(progress, 0.0, 1.0);
    // Equal steps in progress give equal ratios: 880 to 220 passes 440 halfway.
    return from * std::pow(to / from, progress);
}

double Envelope::LevelAt(double time, double gateLength) const {
    // A zero attack or decay makes its test false, so neither division is by zero.
    auto gated = [this](double t) {
        if (t < attack) {
            return t / attack;
        }
        if (t < attack + decay) {
            return 1.0 - (1.0 - sustain) * (t - attack) / decay;
        }
        return sustain;
    };
    if (time < 0.0) {
        return 0.0;
    }
    if (time < gateLength) {
        return gated(time);
    }
    if (release <= 0.0 || time >= gateLength + release) {
        return 0.0;
    }
    // The release fades from the level reached when the gate closed, so a note cut off during its
    // attack does not jump.
    return gated(gateLength) * (1.0 - (time - gateLength) / release);
}

std::string SoundClip::RelativePath() const {
    return std::string("Sound/") + (folder == ClipFolder::BGM ? "BGM/" : "SFX/") + name + ".wav";
}

}  // namespace tools
