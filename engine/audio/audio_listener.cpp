/*
 * Static volume and pause calls that look up the current world's AudioSystem on each use and pass
 * the request to its mixer, keeping nothing here. With no world or system, volume reads 1, pause
 * reads false and the setters do nothing.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {

namespace {
AudioMixer* Mixer() {
    World* world = World::Current();
    AudioSystem* system = world ? world->GetSystem<AudioSystem>() : nullptr;
    return system ? &system->mixer() : nullptr;
}
}  // namespace

float AudioListener::volume() {
    AudioMixer* mixer = Mixer();
    return mixer ? mixer->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioMixer* mixer = Mixer()) mixer->SetMasterVolume(volume);
}

bool AudioListener::pause() {
    AudioMixer* mixer = Mixer();
    return mixer && mixer->pausedAll();
}

void AudioListener::SetPause(bool paused) {
    if (AudioMixer* mixer = Mixer()) mixer->SetPausedAll(paused);
}

}  // namespace engine
