// tools/synth/voice_renderer.h: renders one voice on its own, from its onset to the end of its release.
#pragma once

#include "tools/synth/sound_clip.h"

#include <vector>

namespace tools {

std::vector<float> RenderVoice(const Voice& voice, int sampleRate);

}  // namespace tools
