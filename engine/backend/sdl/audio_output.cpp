/*
 * Opens an SDL playback device and fills its buffers from a replaceable source. SDL calls Callback
 * on its audio thread, and Fill then runs the source under the mutex that SetSource also takes, so
 * once SetSource returns the old source is no longer running. A source must therefore not call
 * SetSource itself.
 */
#include "engine/backend/sdl/audio_output.h"

#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

AudioOutput::AudioOutput(int sampleRate, int channels) : sampleRate_(sampleRate), channels_(channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent.");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = &AudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no changes, so SDL converts for the hardware and the wanted rate, channels
    // and float format hold for the callback.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent.");
        // Undone here because the destructor leaves early when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; the callbacks start here.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::SetSource(Source source) {
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = std::move(source);
}

void AudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    // SDL counts bytes: 8192 bytes of stereo floats are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / output->channels_;
    output->Fill(reinterpret_cast<float*>(stream), frames);
}

void AudioOutput::Fill(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels_), 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    if (source_) source_(out, frames);
}

}  // namespace engine
