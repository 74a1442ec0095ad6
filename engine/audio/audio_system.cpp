/*
 * Owns the world's mixer and lends it to the backend by pointer. Advance first moves the mixer's
 * clock, unless the backend pulls audio itself, and then runs Sync on the registered sources, so a
 * sound that ended in this step is dropped in the same step.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/backend/backend.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem() {
    // Systems are made while their world is being built, so Current() is that world.
    World* world = World::Current();
    backend_ = world ? world->backend() : nullptr;
    if (backend_) backend_->AttachMixer(&mixer_);
}

AudioSystem::~AudioSystem() {
    // The mixer is destroyed right after this body, so the backend has to let go of it first.
    if (backend_) backend_->AttachMixer(nullptr);
}

void AudioSystem::Add(AudioSource* source) { sources_.emplace_back(source); }

void AudioSystem::Remove(AudioSource* source) {
    std::erase_if(sources_, [source](const Ptr<AudioSource>& p) { return !p || p.get() == source; });
}

void AudioSystem::Advance(float, float unscaledDeltaTime) {
    if (!backend_ || !backend_->pullsAudio()) mixer_.Advance(unscaledDeltaTime);
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) s->Sync();
}

}  // namespace engine
