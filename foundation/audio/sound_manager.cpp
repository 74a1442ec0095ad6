/*
 * Plays music on one fading channel and effects on a ring of channels, all of them components of
 * the manager's own object. PlayBGM notes the wanted track and raises flags, and Update then moves
 * the volume frame by frame, changing the clip once the old one is silent. PlaySFX puts a request
 * through the enable flag, the repeat guard and the clip cache before a channel gets it.
 * Initialize must run before anything that touches a channel. The track fade and the two
 * master-volume coroutines share fadeTime.
 */
#include "foundation/audio/sound_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_play_sound.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/util/persistent_instance.h"

namespace game {

SoundManager* SoundManager::Instance() {
    return PersistentInstance(_instance, "SoundManager", [](SoundManager& made) { made.Initialize(); });
}

void SoundManager::OnDestroy() {
    // Cleared only if it names this object, so destroying a second manager leaves the current one
    // reachable.
    if (_instance.get() == this) _instance.Reset();
}

engine::AudioSource* SoundManager::AddChannel(bool loop) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    return source;
}

void SoundManager::Initialize() {
    bgms.clear();
    sfxs.clear();
    bgmAudioSource = AddChannel(true);
    sfxAudioSource.clear();
    for (int i = 0; i < sfxAudioSouceMaxChannel; ++i) sfxAudioSource.emplace_back(AddChannel(false));
    sfxAudioSourceWeaponReload = AddChannel(false);
    // The settings come after the channels because SetEnableBGM and SetEnableSFX reach into them.
    isEnableBGM = Prefs::GetBoolean(PrefsKeys::SettingBGM, true);
    SetEnableBGM(isEnableBGM);
    isEnableSFX = Prefs::GetBoolean(PrefsKeys::SettingSFX, true);
    SetEnableSFX(isEnableSFX);
}

bool SoundManager::InitializeBGM() {
    if (!initBGM) {
        // The member's own name completes the path, so bgm_ingame loads "Sound/BGM/bgm_ingame".
        for (BGMSound track : {BGMSound::bgm_mainlobby, BGMSound::bgm_ingame, BGMSound::bgm_battle})
            bgms[track] = Common::ResourceLoad<engine::AudioClip>(std::string(kBgmFolder) + engine::EnumToString(track));
        initBGM = true;
    }
    return true;
}

// Null for a track that is not in the map; find is used so that asking never adds an entry.
engine::AudioClip* SoundManager::BgmClip(BGMSound bgmSound) const {
    auto found = bgms.find(bgmSound);
    return found == bgms.end() ? nullptr : found->second.get();
}

// Does nothing when the track is already playing. While another track plays, only the wish is
// recorded, so a further request during the fade-out replaces changeBGM and the last one wins.
void SoundManager::PlayBGM(BGMSound bgmSound) {
    if (!initBGM) InitializeBGM();
    engine::AudioSource& music = *bgmAudioSource;
    if (music.clip && music.isPlaying() && music.clip->name() == engine::EnumName(bgmSound)) return;
    isChangeBGM = true;
    changeBGM = bgmSound;
    if (music.isPlaying()) {
        // The other track fades out first; the switch happens when it is silent.
        isFadeOut = true;
        return;
    }
    music.clip = BgmClip(bgmSound);
    music.volume = 0;
    music.loop = true;
    // With music off the clip is still set and the fade flags still raised, so a later
    // SetEnableBGM(true) has a clip to start and Update fades it in from silence.
    if (isEnableBGM) music.Play();
    isFadeIn = true;
}

void SoundManager::Update() {
    // While music is off the flags and fadeTime keep their values, and a pending change goes on
    // from there once it is enabled.
    if (isChangeBGM && isEnableBGM) StepMusicFade();
}

void SoundManager::StepMusicFade() {
    engine::AudioSource& music = *bgmAudioSource;
    const float c = engine::Mathf::Clamp01(fadeTime);
    if (isFadeOut) {
        // Takes away a growing share of what is left. With frames of 0.5 s and a volume of 0.5, c
        // runs 0, 0.5, 1 and the volume 0.5, 0.25, 0. At c = 1 the volume is subtracted from
        // itself, so the exact test against 0 below is met.
        music.volume -= music.volume * c;
        fadeTime += engine::Time::deltaTime();
        if (music.volume == 0) {
            isFadeIn = true;
            isFadeOut = false;
            // Restarted so that the fade-in counts from its own beginning.
            fadeTime = 0;
            music.Stop();
            music.clip = BgmClip(changeBGM);
            music.Play();
        }
    } else if (isFadeIn) {
        // Linear, unlike the fade-out: 0.25 s in, a scale of 0.5 gives 0.125. At c = 1 the product
        // is the scale itself, which the equality test below relies on.
        music.volume = bgmVolumeScale * c;
        fadeTime += engine::Time::deltaTime();
        if (music.volume == bgmVolumeScale) {
            isFadeIn = false;
            fadeTime = 0;
            isChangeBGM = false;
        }
    }
}

void SoundManager::StopBGM() { bgmAudioSource->Stop(); }

bool SoundManager::IsPlayBGM() const { return bgmAudioSource->isPlaying(); }

void SoundManager::SetEnableBGM(bool _enable) {
    // Stored even when there is no clip yet, because PlayBGM and Update read it.
    isEnableBGM = _enable;
    engine::AudioSource& music = *bgmAudioSource;
    if (!music.clip) return;
    if (_enable)
        music.Play();
    else
        music.Stop();
}

void SoundManager::SetEnableSFX(bool _enable) {
    isEnableSFX = _enable;
    if (_enable) {
        engine::UIPlaySound::SetSoundVolume(1);
    } else {
        AllStopSFX();
        engine::UIPlaySound::SetSoundVolume(0);
    }
}

// Plays the effect by one of three routes. A delay or a loop takes a ring channel and comes before
// isWeaponReload; a plain reload sound takes the reload channel, where WeaponPauseSFX can hold it;
// the rest are one-shots on the ring.
void SoundManager::PlaySFX(std::string_view sfxName, float delayTime, bool loop, bool isWeaponReload) {
    if (!isEnableSFX || sfxName == kNoSound) return;
    const float now = engine::Time::time();
    auto last = lastSFXPlayTime.find(sfxName);
    // Counted from the last accepted request, as a dropped one does not move the time: after a
    // play at 2.0 s, a request at 2.05 s is dropped and one at 2.15 s is let through. The time is
    // noted before the clip is looked up, so a name without a clip is held back as well.
    if (last != lastSFXPlayTime.end() && now < last->second + kRepeatGuardSeconds) return;
    if (last == lastSFXPlayTime.end())
        lastSFXPlayTime.emplace(std::string(sfxName), now);
    else
        last->second = now;

    auto cached = sfxs.find(sfxName);
    // An entry whose pointer is empty counts as not cached and is loaded again. Past this line the
    // map holds an entry for the name, so the next find can be dereferenced.
    if ((cached == sfxs.end() || !cached->second) && !PreloadSFX(sfxName)) return;
    engine::AudioClip* clip = sfxs.find(sfxName)->second.get();

    if (delayTime != 0 || loop) {
        engine::AudioSource& channel = *sfxAudioSource[sfxAudioSouceSeek];
        channel.volume = sfxVolumeScale;
        channel.clip = clip;
        // Set on each use, since an earlier effect may have left the channel looping.
        channel.loop = loop;
        channel.PlayDelayed(delayTime);
        AdvanceChannel();
    } else if (isWeaponReload) {
        engine::AudioSource& reload = *sfxAudioSourceWeaponReload;
        reload.volume = sfxVolumeScale;
        reload.clip = clip;
        reload.loop = false;
        reload.Play();
    } else {
        sfxAudioSource[sfxAudioSouceSeek]->PlayOneShot(clip, sfxVolumeScale);
        AdvanceChannel();
    }
}

// Keeps the seek in 0..15 with sixteen channels: 15 + 1 wraps to 0. The next channel is taken in
// turn, without asking whether it is still sounding.
void SoundManager::AdvanceChannel() { sfxAudioSouceSeek = (sfxAudioSouceSeek + 1) % sfxAudioSouceMaxChannel; }

bool SoundManager::PreloadSFX(std::string_view sfxName) {
    if (sfxName == kNoSound) return false;
    engine::AudioClip* clip = Common::ResourceLoad<engine::AudioClip>(std::string(kSfxFolder) + "/" + std::string(sfxName));
    if (!clip) return false;
    // Assigned rather than inserted, so that an empty entry under this name is replaced.
    sfxs[std::string(sfxName)] = clip;
    return true;
}

void SoundManager::StopSFX(std::string_view sfxName) {
    for (const engine::Ptr<engine::AudioSource>& channel : sfxAudioSource)
        if (channel->clip && channel->clip->name() == sfxName) channel->Stop();
}

void SoundManager::AllStopSFX() {
    for (const engine::Ptr<engine::AudioSource>& channel : sfxAudioSource) channel->Stop();
}

void SoundManager::WeaponPauseSFX(std::string_view sfxName) {
    // The name serves only to leave the channel alone for a weapon whose reload sound is "none".
    if (isEnableSFX && sfxName != kNoSound) sfxAudioSourceWeaponReload->Pause();
}

void SoundManager::WeaponResumeSFX(std::string_view sfxName) {
    if (isEnableSFX && sfxName != kNoSound) sfxAudioSourceWeaponReload->UnPause();
}

// Looks through the ring by the name of each channel's clip; the reload channel is not searched.
bool SoundManager::IsPlayingSFX(std::string_view sfxName) const {
    for (const engine::Ptr<engine::AudioSource>& channel : sfxAudioSource)
        if (channel->clip && channel->clip->name() == sfxName && channel->isPlaying()) return true;
    return false;
}

void SoundManager::ReleaseSFXResource() { sfxs.clear(); }

namespace {
// How far a fade has come; a fade of no length is over at once.
float FadeProgress(float elapsed, float length) { return length > 0 ? engine::Mathf::Clamp01(elapsed / length) : 1.0f; }
}  // namespace

engine::Co SoundManager::FadeOutMasterVolume(float fadeOutTime) {
    // Channel 0 stands for the whole ring, because the loop body gives every ring channel the same
    // volume. For a fade of 2 s with fadeTime at 0.5, k is 0.25 and music at a scale of 0.5 goes
    // to 0.375. At k = 1 both volumes are exactly 0 and the loop ends.
    while (bgmAudioSource->volume != 0 || sfxAudioSource[0]->volume != 0) {
        const float k = FadeProgress(fadeTime, fadeOutTime);
        bgmAudioSource->volume = bgmVolumeScale * (1 - k);
        for (const engine::Ptr<engine::AudioSource>& channel : sfxAudioSource) channel->volume = sfxVolumeScale * (1 - k);
        fadeTime += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Co SoundManager::FadeInMasterVolume(float fadeInTime) {
    while (bgmAudioSource->volume != bgmVolumeScale || sfxAudioSource[0]->volume != sfxVolumeScale) {
        const float k = FadeProgress(fadeTime, fadeInTime);
        bgmAudioSource->volume = bgmVolumeScale * k;
        for (const engine::Ptr<engine::AudioSource>& channel : sfxAudioSource) channel->volume = sfxVolumeScale * k;
        fadeTime += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // Shared with the other fades, so it is handed back at zero.
    fadeTime = 0;
}

void SoundManager::Describe(engine::TypeInfo<SoundManager>& t) {
    t.Field("bgmVolumeScale", &SoundManager::bgmVolumeScale)
        .Field("sfxVolumeScale", &SoundManager::sfxVolumeScale)
        .Field("sfxAudioSouceMaxChannel", &SoundManager::sfxAudioSouceMaxChannel)
        .Field("sfxAudioSouceSeek", &SoundManager::sfxAudioSouceSeek)
        .Field("isEnableBGM", &SoundManager::isEnableBGM)
        .Field("isEnableSFX", &SoundManager::isEnableSFX)
        .Field("initBGM", &SoundManager::initBGM)
        .Method("StopBGM", &SoundManager::StopBGM)
        .Method("AllStopSFX", &SoundManager::AllStopSFX);
}

}  // namespace game
