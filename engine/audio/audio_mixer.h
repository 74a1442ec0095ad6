// The software mixer: voices of clips summed into interleaved stereo floats. A backend with a
// sound device pulls Mix from its audio thread; without one the engine advances the mixer's
// clock by the frame time, so a sound still ends after its length in a headless run.
// Every call takes one small lock, held only while voices are read or changed.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;  // play rate; 2 is an octave up and half as long
    bool loop = false;
};

class AudioMixer {
public:
    // The rate new mixers run at and clips are decoded to (44100 unless the device wants 48000).
    static int outputRate();
    static void SetOutputRate(int hz);

    AudioMixer();
    explicit AudioMixer(int sampleRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const;
    // The rate the device actually plays at, for a backend whose device would not take ours.
    void SetSampleRate(int hz);

    // Audio thread: fills `frames` stereo frames (2 * frames floats), summed and clamped to -1..1.
    void Mix(float* out, int frames);
    // Without a device: moves every voice on by `seconds` as if the mix had been played.
    void Advance(double seconds);

    // Starts a voice after `delaySeconds`; returns its id (0 for no clip).
    uint32_t Play(std::shared_ptr<const AudioSamples> samples, const VoiceSettings& settings, double delaySeconds = 0);
    void Stop(uint32_t voice);
    void SetPaused(uint32_t voice, bool paused);
    void Update(uint32_t voice, const VoiceSettings& settings);

    // Playing or waiting out its delay; false once ended, stopped or paused on its own (the
    // listener's pause holds every voice without ending what plays).
    bool IsPlaying(uint32_t voice) const;
    // Not yet ended or stopped (paused voices are alive).
    bool IsAlive(uint32_t voice) const;
    // Seconds into the clip.
    double Position(uint32_t voice) const;
    int voiceCount() const;

    // Master volume and pause over every voice (the listener's).
    void SetMasterVolume(float volume);
    float masterVolume() const;
    void SetPausedAll(bool paused);
    bool pausedAll() const;

private:
    struct Voice {
        uint32_t id;
        std::shared_ptr<const AudioSamples> samples;
        VoiceSettings settings;
        double position = 0;      // in clip frames
        int64_t delayFrames = 0;
        bool paused = false;
    };

    void Render(float* out, int frames);  // out may be null: advance only
    bool RenderVoice(Voice& v, float* out, int frames);  // false when it ended
    const Voice* Find(uint32_t voice) const;
    Voice* Find(uint32_t voice);

    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    uint32_t nextId_ = 1;
    float master_ = 1.0f;
    bool pausedAll_ = false;
    double pendingFrames_ = 0;  // fractions of a frame left over by Advance
};

}  // namespace engine
