/*
 * Touch messages are checked against the chosen trigger and lead to Play, which mixes the
 * component's volume with one volume shared by all instances.
 */
#include "engine/ui/ui_play_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_root.h"

namespace engine {

namespace {
float gSoundVolume = 1.0f;
}

float UIPlaySound::soundVolume() { return gSoundVolume; }
void UIPlaySound::SetSoundVolume(float volume) { gSoundVolume = Mathf::Clamp01(volume); }

void UIPlaySound::Play() {
    AudioClip* clip = audioClip.get();
    if (!clip || gSoundVolume <= 0 || volume <= 0) return;
    // One player per UI tree, on its root, so sounds outlive the buttons that made them.
    UIRoot* root = GetComponentInParent<UIRoot>();
    GameObject& host = root ? root->gameObject() : gameObject();
    AudioSource* source = host.GetComponent<AudioSource>();
    // The first sound adds the source and later ones reuse it. PlayOneShot takes a volume per
    // call, so 0.5 here with a global 0.4 plays at 0.2 without changing the source's own volume.
    if (!source) {
        source = host.AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    source->PlayOneShot(clip, volume * gSoundVolume);
}

void UIPlaySound::OnClick() {
    if (trigger == UIPlaySoundTrigger::OnClick && isActiveAndEnabled()) Play();
}

void UIPlaySound::OnPress(bool down) {
    if (!isActiveAndEnabled()) return;
    if ((down && trigger == UIPlaySoundTrigger::OnPress) || (!down && trigger == UIPlaySoundTrigger::OnRelease)) Play();
}

}  // namespace engine
