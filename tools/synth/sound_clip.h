// tools/synth/sound_clip.h: a parsed sound recipe: what to render for one clip name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// A value that moves from `from` to `to` over a voice's sounding time. The move is exponential, since
// pitch and filter cutoff are heard on a log scale.
struct Sweep {
    double from = 440.0;
    double to = 440.0;

    double At(double progress) const;
    Sweep Scaled(double factor) const { return {from * factor, to * factor}; }
};

// Attack, decay and release in seconds, sustain as a level; the release starts when the gate closes.
struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;

    double LevelAt(double time, double gateLength) const;
};

struct Vibrato {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones either way
};

struct Filter {
    Sweep cutoff;
    int poles = 1;  // one-pole stages in series
};

// One oscillator note: it sounds from `start` for `length` seconds, then releases.
struct Voice {
    Waveform wave = Waveform::Sine;
    Sweep frequency;
    double start = 0.0;
    double length = 0.1;
    Envelope envelope;
    double gain = 1.0;
    double pan = 0.0;
    double duty = 0.5;
    double drive = 0.0;
    std::optional<Filter> lowpass;
    std::optional<Filter> highpass;
    Vibrato vibrato;
    std::uint32_t seed = 1;

    double Duration() const { return length + envelope.release; }
};

struct Echo {
    double delay = 0.25;
    double feedback = 0.3;
    double mix = 0.3;
};

enum class ClipFolder { BGM, SFX };

struct SoundClip {
    std::string name;
    ClipFolder folder = ClipFolder::SFX;
    int channels = 1;
    double length = 1.0;
    bool loop = false;
    double peak = 0.8;
    std::vector<Voice> voices;  // music tracks are expanded into voices by the parser
    std::optional<Echo> echo;

    // Where the clip lands under the resource root: "Sound/SFX/<name>.wav".
    std::string RelativePath() const;
};

}  // namespace tools
