/*
 * Drives mixer voices by id for one source: a main voice, and one-shots whose volume scales sit at
 * the same index in a second list. StartMain and PlayOneShot start voices, Pause, UnPause and Stop
 * act on those still listed, and Sync drops the ids of ended voices and passes changed fields to
 * the rest. OnEnable registers the source with the AudioSystem, which calls Sync each frame until
 * OnDisable removes it. The mixer is looked up on each call, so without one no sound starts.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

namespace {
AudioSystem* System() {
    World* world = World::Current();
    return world ? world->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

AudioMixer* AudioSource::Mixer() const {
    AudioSystem* system = System();
    return system ? &system->mixer() : nullptr;
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = System()) system->Add(this);
    // Play reaches StartMain, which starts nothing unless isActiveAndEnabled() is already true at
    // this point.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = System()) system->Remove(this);
}

void AudioSource::StartMain(double delaySeconds) {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    // The old voice goes before the clip is checked, so playing with no clip, or on a disabled
    // source, still silences the main sound.
    if (mainVoice_) mixer->Stop(mainVoice_);
    mainVoice_ = 0;
    AudioClip* c = clip.get();
    if (!c || !isActiveAndEnabled()) return;
    syncedVolume_ = volume, syncedPitch_ = pitch, syncedLoop_ = loop, syncedMute_ = mute;
    mainVoice_ = mixer->Play(c->data(), {mute ? 0.0f : volume, pitch, loop}, delaySeconds);
    if (paused_) mixer->SetPaused(mainVoice_, true);
}

void AudioSource::Play() {
    paused_ = false;
    // Play also wakes paused one-shots, as an unpause would.
    if (AudioMixer* mixer = Mixer())
        for (uint32_t v : oneShots_) mixer->SetPaused(v, false);
    StartMain(0);
}

void AudioSource::PlayDelayed(float seconds) {
    paused_ = false;
    StartMain(seconds);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    AudioMixer* mixer = Mixer();
    if (!mixer || !oneShot || !isActiveAndEnabled()) return;
    float gain = mute ? 0.0f : volume * volumeScale;
    uint32_t v = mixer->Play(oneShot->data(), {gain, pitch, false});
    // If the mixer gave 0, no live voice has that id and the next Sync drops the entry.
    oneShots_.push_back(v);
    oneShotScales_.push_back(volumeScale);
}

void AudioSource::Stop() {
    AudioMixer* mixer = Mixer();
    if (mixer) {
        if (mainVoice_) mixer->Stop(mainVoice_);
        for (uint32_t v : oneShots_) mixer->Stop(v);
    }
    // The ids are forgotten even when there is no mixer to stop them on, so a later call cannot
    // act on stale ones.
    mainVoice_ = 0;
    oneShots_.clear();
    oneShotScales_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    if (AudioMixer* mixer = Mixer()) {
        if (mainVoice_) mixer->SetPaused(mainVoice_, true);
        for (uint32_t v : oneShots_) mixer->SetPaused(v, true);
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    if (AudioMixer* mixer = Mixer()) {
        if (mainVoice_) mixer->SetPaused(mainVoice_, false);
        for (uint32_t v : oneShots_) mixer->SetPaused(v, false);
    }
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = Mixer();
    if (!mixer || paused_) return false;
    if (mainVoice_ && mixer->IsPlaying(mainVoice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [mixer](uint32_t v) { return mixer->IsPlaying(v); });
}

float AudioSource::time() const {
    AudioMixer* mixer = Mixer();
    return mixer && mainVoice_ ? static_cast<float>(mixer->Position(mainVoice_)) : 0.0f;
}

void AudioSource::Sync() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    // Going backwards keeps the indexes still to visit valid after an erase. Both lists must lose
    // the same index, or a scale would move to another voice.
    for (size_t i = oneShots_.size(); i-- > 0;) {
        if (!mixer->IsAlive(oneShots_[i])) {
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
            oneShotScales_.erase(oneShotScales_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (mainVoice_ && !mixer->IsAlive(mainVoice_)) mainVoice_ = 0;
    if (volume == syncedVolume_ && pitch == syncedPitch_ && loop == syncedLoop_ && mute == syncedMute_) return;
    syncedVolume_ = volume, syncedPitch_ = pitch, syncedLoop_ = loop, syncedMute_ = mute;
    if (mainVoice_) mixer->Update(mainVoice_, {mute ? 0.0f : volume, pitch, loop});
    // The gain is worked out again from the kept scale: a one-shot started at scale 0.5 goes to
    // 0.4 when the volume becomes 0.8. Looping stays off, as the source's loop is for the main
    // clip alone.
    for (size_t i = 0; i < oneShots_.size(); ++i)
        mixer->Update(oneShots_[i], {mute ? 0.0f : volume * oneShotScales_[i], pitch, false});
}

}  // namespace engine
