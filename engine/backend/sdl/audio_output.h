// The sound card: an SDL audio device whose callback pulls float samples from a source (the
// engine's mixer). When no device opens (a machine without sound, CI), the game runs silent
// and the log says so once.
#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace engine {

class AudioOutput {
public:
    // Fills `frames` frames of interleaved samples; runs on the audio thread.
    using Source = std::function<void(float* out, int frames)>;

    AudioOutput(int sampleRate, int channels);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Replaces the source (empty: silence). Safe while the device plays.
    void SetSource(Source source);

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    void Fill(float* out, int frames);

    unsigned device_ = 0;
    int sampleRate_;
    int channels_;
    std::mutex mutex_;
    Source source_;
};

}  // namespace engine
