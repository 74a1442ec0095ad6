/*
 * Renders a clip by adding its voices into a silent buffer and then working on the whole mix in
 * place. The echo comes before the scaling because it changes the loudest sample. The end fade
 * comes last and only for one-shots; in a loop it would leave a gap at the seam.
 */
#include "tools/synth/clip_renderer.h"

#include "tools/synth/voice_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {

namespace {

constexpr double kEndFadeSeconds = 0.005;

void MixVoice(const Voice& voice, const SoundClip& clip, AudioBuffer& buffer) {
    std::vector<float> rendered = RenderVoice(voice, buffer.sampleRate);
    const size_t frames = buffer.Frames();
    const auto startFrame = static_cast<size_t>(std::llround(voice.start * buffer.sampleRate));
    // Turns pan from -1..1 into an angle from 0 to a quarter turn, so that the squares of both
    // gains add up to 1. Pan -1 gives 1 and 0, pan 0 about 0.707 each. Mono ignores pan. There are
    // two gains, so a clip has at most two channels.
    double angle = (voice.pan + 1.0) * std::numbers::pi / 4.0;
    const float gains[2] = {static_cast<float>(buffer.channels == 1 ? 1.0 : std::cos(angle)),
                            static_cast<float>(std::sin(angle))};
    for (size_t i = 0; i < rendered.size(); ++i) {
        size_t frame = startFrame + i;
        if (frame >= frames) {
            if (!clip.loop) {
                break;
            }
            // What runs past the end of a loop is added at its start: with 100 frames, frame 105
            // lands on 5.
            frame %= frames;
        }
        for (int channel = 0; channel < buffer.channels; ++channel) {
            buffer.samples[frame * buffer.channels + channel] += rendered[i] * gains[channel];
        }
    }
}

// A feedback delay. A loop runs through twice and keeps the second pass, so the echoes of its end
// are already sounding at its start.
void ApplyEcho(const Echo& echo, bool loop, AudioBuffer& buffer) {
    // The length of the delay ring and the divisor of its cursor, so the delay must come to at
    // least one frame.
    const auto delayFrames = static_cast<size_t>(std::llround(echo.delay * buffer.sampleRate));
    const size_t frames = buffer.Frames();
    std::vector<float> dry = buffer.samples;
    for (int channel = 0; channel < buffer.channels; ++channel) {
        std::vector<float> line(delayFrames, 0.0f);
        size_t cursor = 0;
        // A one-shot starts at pass 1 with an empty ring. For a loop, pass 0 only fills the ring.
        for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
            for (size_t frame = 0; frame < frames; ++frame) {
                size_t at = frame * buffer.channels + channel;
                float delayed = line[cursor];
                line[cursor] = dry[at] + static_cast<float>(echo.feedback) * delayed;
                cursor = (cursor + 1) % delayFrames;
                if (pass == 1) {
                    buffer.samples[at] = dry[at] + static_cast<float>(echo.mix) * delayed;
                }
            }
        }
    }
}

void ScaleToPeak(double peak, AudioBuffer& buffer) {
    float loudest = 0.0f;
    for (float sample : buffer.samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // Silence has no peak to scale from, and dividing by it would fail.
    if (loudest <= 0.0f) {
        return;
    }
    auto scale = static_cast<float>(peak / loudest);
    for (float& sample : buffer.samples) {
        sample *= scale;
    }
}

// A one-shot cut short by its length would otherwise end in a click.
void FadeEnd(AudioBuffer& buffer) {
    const size_t frames = buffer.Frames();
    const size_t fadeFrames =
        std::min(frames, static_cast<size_t>(std::llround(kEndFadeSeconds * buffer.sampleRate)));
    for (size_t i = 0; i < fadeFrames; ++i) {
        size_t frame = frames - 1 - i;
        // Counts back from the end: the last frame gets 0. At 48000 frames a second the fade is
        // 240 frames long and its first gets 239/240.
        float level = static_cast<float>(i) / static_cast<float>(fadeFrames);
        for (int channel = 0; channel < buffer.channels; ++channel) {
            buffer.samples[frame * buffer.channels + channel] *= level;
        }
    }
}

}  // namespace

AudioBuffer RenderClip(const SoundClip& clip, int sampleRate) {
    AudioBuffer buffer;
    buffer.sampleRate = sampleRate;
    buffer.channels = clip.channels;
    const auto frames = static_cast<size_t>(std::llround(clip.length * sampleRate));
    buffer.samples.assign(frames * clip.channels, 0.0f);
    for (const Voice& voice : clip.voices) {
        MixVoice(voice, clip, buffer);
    }
    if (clip.echo) {
        ApplyEcho(*clip.echo, clip.loop, buffer);
    }
    ScaleToPeak(clip.peak, buffer);
    if (!clip.loop) {
        FadeEnd(buffer);
    }
    return buffer;
}

}  // namespace tools
