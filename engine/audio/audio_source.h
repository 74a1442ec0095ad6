// A non-positional sound player: one main clip (Play, PlayDelayed, loop) plus any number of
// overlapping one-shots, all under the source's volume, pitch and mute. Changes to the fields
// reach the sounds already playing within the frame.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioMixer;

class AudioSource : public Behaviour {
public:
    Ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays the clip whenever the source is enabled

    static void Describe(TypeInfo<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("pitch", &AudioSource::pitch)
            .Field("loop", &AudioSource::loop)
            .Field("mute", &AudioSource::mute)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Method("Play", &AudioSource::Play)
            .Method("Stop", &AudioSource::Stop);
    }

    // Starts the clip from the beginning, replacing what the main clip played.
    void Play();
    void PlayDelayed(float seconds);
    // Plays `oneShot` once over whatever this source plays, at volume * volumeScale.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // Ends the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The main clip or a one-shot plays (or waits out PlayDelayed); false while paused.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    // Hands changed fields to the playing sounds; the audio system calls it each frame.
    void Sync();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartMain(double delaySeconds);
    AudioMixer* Mixer() const;

    uint32_t mainVoice_ = 0;
    std::vector<uint32_t> oneShots_;
    std::vector<float> oneShotScales_;
    bool paused_ = false;
    float syncedVolume_ = 1.0f, syncedPitch_ = 1.0f;
    bool syncedLoop_ = false, syncedMute_ = false;
};

}  // namespace engine
