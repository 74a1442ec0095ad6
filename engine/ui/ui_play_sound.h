// Plays a clip when its object is clicked (or pressed, or released), at its volume times the
// global click-sound volume that the game's sound setting controls.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

ENGINE_ENUM(UIPlaySoundTrigger, OnClick, OnPress, OnRelease)

class UIPlaySound : public Behaviour {
public:
    Ptr<AudioClip> audioClip;
    UIPlaySoundTrigger trigger = UIPlaySoundTrigger::OnClick;
    float volume = 1.0f;

    static float soundVolume();
    static void SetSoundVolume(float volume);

    void Play();
    void OnClick();
    void OnPress(bool down);

    static void Describe(TypeInfo<UIPlaySound>& t) {
        t.Field("audioClip", &UIPlaySound::audioClip)
            .Field("trigger", &UIPlaySound::trigger)
            .Field("volume", &UIPlaySound::volume)
            .Method("Play", &UIPlaySound::Play)
            .Method("OnClick", &UIPlaySound::OnClick)
            .Method("OnPress", &UIPlaySound::OnPress);
    }
};

}  // namespace engine
