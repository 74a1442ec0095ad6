// Music and sound effects for every scene. Music: one looping channel that switches tracks with a
// fade-out and a fade-in of about a second each. Effects: clips by name on sixteen channels used
// in turn, with a guard that drops the same effect asked for again within 0.1 s, and a channel of
// its own for weapon reloads that a pause can hold. The player's settings switch both on and off.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "foundation/audio/bgm_sound.h"

namespace game {

class SoundManager : public engine::Behaviour {
public:
    static constexpr std::string_view kBgmFolder = "Sound/BGM/";
    static constexpr std::string_view kSfxFolder = "Sound/SFX";
    static constexpr std::string_view kNoSound = "none";
    static constexpr float kRepeatGuardSeconds = 0.1f;

    // The SoundManager of the loaded objects as it is; else a new, initialised one on an object
    // of its own that outlives scene loads.
    static SoundManager* Instance();

    float bgmVolumeScale = 0.5f;
    float sfxVolumeScale = 0.5f;
    std::map<BGMSound, engine::Ptr<engine::AudioClip>> bgms;
    std::map<std::string, engine::Ptr<engine::AudioClip>, std::less<>> sfxs;
    int sfxAudioSouceMaxChannel = 16;
    int sfxAudioSouceSeek = 0;
    engine::Ptr<engine::AudioSource> bgmAudioSource;
    std::vector<engine::Ptr<engine::AudioSource>> sfxAudioSource;
    engine::Ptr<engine::AudioSource> sfxAudioSourceWeaponReload;
    float fadeTime = 0;
    bool isChangeBGM = false;
    BGMSound changeBGM = BGMSound::bgm_mainlobby;
    bool isFadeIn = false;
    bool isFadeOut = false;
    bool isEnableBGM = true;
    bool isEnableSFX = true;
    bool initBGM = false;
    std::map<std::string, float, std::less<>> lastSFXPlayTime;

    // Makes the channels and applies the sound settings; Instance runs it on the object it makes.
    void Initialize();

    // Loads the three music clips once.
    bool InitializeBGM();
    void PlayBGM(BGMSound bgmSound);
    void StopBGM();
    bool IsPlayBGM() const;
    void SetEnableBGM(bool _enable);
    // Also sets the UI's click-sound volume; off stops every effect channel.
    void SetEnableSFX(bool _enable);

    void PlaySFX(std::string_view sfxName, float delayTime = 0, bool loop = false, bool isWeaponReload = false);
    // Loads and caches the clip "Sound/SFX/<name>"; false (and nothing cached) when there is none.
    bool PreloadSFX(std::string_view sfxName);
    // Stops the effect channels whose clip has that name (how a looped effect ends).
    void StopSFX(std::string_view sfxName);
    // The sixteen effect channels; the reload channel goes on.
    void AllStopSFX();
    // Hold and continue the reload channel (the name is not compared with its clip).
    void WeaponPauseSFX(std::string_view sfxName);
    void WeaponResumeSFX(std::string_view sfxName);
    bool IsPlayingSFX(std::string_view sfxName) const;
    void ReleaseSFXResource();

    // Music and effects together, down to silence or up to their full volumes.
    engine::Co FadeOutMasterVolume(float fadeOutTime);
    engine::Co FadeInMasterVolume(float fadeInTime);

    static void Describe(engine::TypeInfo<SoundManager>& t);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::AudioSource* AddChannel(bool loop);
    engine::AudioClip* BgmClip(BGMSound bgmSound) const;
    void AdvanceChannel();
    void StepMusicFade();

    static inline engine::Ptr<SoundManager> _instance;
};

}  // namespace game
