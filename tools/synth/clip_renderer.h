// tools/synth/clip_renderer.h: mixes a clip's voices, adds its echo and scales it to its peak level.
// A looped clip is rendered as a circle: what rings past its end sounds again at its start, so the
// loop has no seam.
#pragma once

#include "tools/synth/audio_buffer.h"
#include "tools/synth/sound_clip.h"

namespace tools {

constexpr int kSynthSampleRate = 44100;

AudioBuffer RenderClip(const SoundClip& clip, int sampleRate = kSynthSampleRate);

}  // namespace tools
