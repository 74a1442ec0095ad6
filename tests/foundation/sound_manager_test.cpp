/*
 * Drives the game's sound manager in a small test world and checks what its channels do as the
 * clock is stepped. Requests go in through SoundManager, and results are read from its public
 * fields, its audio sources and the mixer's voice count. Clips are written before a test runs,
 * with known lengths, so each StepFor is chosen to end before or after a clip, a repeat guard or a
 * fade. Effects share a ring of channels, reloads and music have one each, and the stored settings
 * have to be in place before the manager is first asked for.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/profile/prefs.h"
#include "tests/foundation/game_ui_test.h"

namespace game {
namespace {

class SoundManagerTest : public testing::GameUiTest {
protected:
    // The base set-up runs first because WriteClip needs the test's resource folder. Effects last
    // 2 s and music 8 s, and the steps in the tests below are sized against those lengths.
    void SetUp() override {
        GameUiTest::SetUp();
        for (const char* name : {"std_zombie_hit", "std_headshot", "sys_button", "gun_ak47_reload", "sys_find_rival"})
            WriteClip(std::string("Sound/SFX/") + name, 2.0f);
        for (const char* name : {"bgm_mainlobby", "bgm_ingame", "bgm_battle"}) WriteClip(std::string("Sound/BGM/") + name, 8.0f);
    }

    SoundManager& sound() { return *SoundManager::Instance(); }
    // Counts the voices of the whole mixer, not those of one channel, so the tests compare it with
    // a count taken beforehand.
    int voices() { return engine::World::Current()->GetSystem<engine::AudioSystem>()->mixer().voiceCount(); }
    engine::AudioSource& music() { return *sound().bgmAudioSource; }
    std::string musicClip() { return music().clip ? music().clip->name() : "<none>"; }
};

TEST_F(SoundManagerTest, OneInitialisedManagerWithItsChannelsOutlivesSceneLoads) {
    SoundManager* manager = SoundManager::Instance();
    EXPECT_EQ(manager->gameObject().name(), "SoundManager");
    // 18 sources are the 16 effect channels plus one for music and one for weapon reloads.
    EXPECT_EQ(manager->gameObject().GetComponents<engine::AudioSource>().size(), 18u);
    ASSERT_EQ(manager->sfxAudioSource.size(), 16u);
    EXPECT_TRUE(manager->bgmAudioSource->loop);
    EXPECT_FALSE(manager->sfxAudioSourceWeaponReload->loop);
    LoadSceneFromText("Other", R"({"name": "Other"})");
    // The same pointer after a scene load shows that the manager is neither destroyed with the old
    // scene nor created again.
    EXPECT_EQ(SoundManager::Instance(), manager);
}

TEST_F(SoundManagerTest, AManagerInTheSceneIsTakenAsItIs) {
    LoadSceneFromText("WithSound", R"({"name": "WithSound", "children": [{"name": "Placed", "components": [{"type": "SoundManager"}]}]})");
    SoundManager* placed = SoundManager::Instance();
    EXPECT_EQ(placed->gameObject().name(), "Placed");
    // A manager found in the scene gets no channels built for it, unlike one that Instance() has
    // to create. Code that plays effects therefore cannot count on 16 channels being there.
    EXPECT_TRUE(placed->sfxAudioSource.empty());
}

TEST_F(SoundManagerTest, TheStoredSettingsSwitchMusicAndEffects) {
    // Both switches are stored before this test first asks for the manager, which takes them over
    // when it is set up.
    Prefs::SetBoolean(PrefsKeys::SettingBGM, false);
    Prefs::SetBoolean(PrefsKeys::SettingSFX, false);
    EXPECT_FALSE(sound().isEnableBGM);
    EXPECT_FALSE(sound().isEnableSFX);
    // The volume of UI sounds follows the effects switch, so buttons that play through UIPlaySound
    // fall silent with the rest.
    EXPECT_EQ(engine::UIPlaySound::soundVolume(), 0);
    sound().SetEnableSFX(true);
    EXPECT_EQ(engine::UIPlaySound::soundVolume(), 1);
}

TEST_F(SoundManagerTest, EffectsTakeTheSixteenChannelsInTurn) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(sound().sfxAudioSouceSeek, i);
        sound().PlaySFX("std_zombie_hit");
        // 0.12 s is just over the repeat guard's tenth of a second. With a shorter step the same
        // name would be dropped and the seek index would stay where it was.
        StepFor(0.12f);
    }
    // The seventeenth effect in a row goes to channel 0 again.
    EXPECT_EQ(sound().sfxAudioSouceSeek, 0);
    sound().PlaySFX("std_zombie_hit");
    EXPECT_EQ(sound().sfxAudioSouceSeek, 1);
}

// The guard keeps a time for each name, so a different effect in between does not reset it. The
// third request comes 0.04 s after the first and is dropped, taking neither a voice nor a channel;
// the last comes 0.14 s after it and plays. The clips last 2 s, so all three voices still count at
// the end.
TEST_F(SoundManagerTest, TheRepeatGuardDropsTheSameEffectWithinATenthOfASecond) {
    const int before = voices();
    sound().PlaySFX("std_zombie_hit");
    StepFor(0.02f);
    sound().PlaySFX("std_headshot");  // another effect between the two plays
    StepFor(0.02f);
    sound().PlaySFX("std_zombie_hit");  // 0.04 s after the first
    EXPECT_EQ(voices(), before + 2);
    EXPECT_EQ(sound().sfxAudioSouceSeek, 2);
    StepFor(0.1f);
    sound().PlaySFX("std_zombie_hit");
    EXPECT_EQ(voices(), before + 3);
}

TEST_F(SoundManagerTest, WhileTheGameClockStandsStillEachEffectPlaysOnce) {
    // The guard measures game time. At scale 0 the time since the last play stays 0, so the four
    // later requests are dropped although 0.2 s of stepping lies between them.
    engine::Time::SetTimeScale(0);
    const int before = voices();
    for (int i = 0; i < 5; ++i) {
        sound().PlaySFX("std_zombie_hit");
        StepFor(0.2f);
    }
    EXPECT_EQ(voices(), before + 1);
    engine::Time::SetTimeScale(1);
    StepFor(0.2f);
    sound().PlaySFX("std_zombie_hit");
    // At most 1.2 s have been stepped since the first play, less than the 2 s clip, so the first
    // voice is still counted beside the new one.
    EXPECT_EQ(voices(), before + 2);
}

// Both ways out are taken before the play time is noted. If a switched-off request left a time
// behind, the guard would swallow the request made right after switching on again, as no step lies
// between the two.
TEST_F(SoundManagerTest, NoneAndSwitchedOffEffectsPlayAndRecordNothing) {
    sound().PlaySFX("none");
    EXPECT_FALSE(sound().PreloadSFX("none"));
    EXPECT_TRUE(sound().lastSFXPlayTime.empty());
    EXPECT_TRUE(sound().sfxs.empty());

    sound().SetEnableSFX(false);
    const int before = voices();
    sound().PlaySFX("std_zombie_hit");
    EXPECT_TRUE(sound().lastSFXPlayTime.empty());
    // So the first request once they are back on plays.
    sound().SetEnableSFX(true);
    sound().PlaySFX("std_zombie_hit");
    EXPECT_EQ(voices(), before + 1);
}

TEST_F(SoundManagerTest, AMissingClipIsGuardedButNotCachedAndNotReported) {
    sound().PlaySFX("no_such_sound");
    // The time is noted even though no clip is found, so repeated requests for a missing name are
    // held back by the guard as well. The channel index moves only when something plays.
    EXPECT_TRUE(sound().lastSFXPlayTime.contains("no_such_sound"));
    EXPECT_FALSE(sound().sfxs.contains("no_such_sound"));
    EXPECT_EQ(sound().sfxAudioSouceSeek, 0);
    EXPECT_TRUE(errors().empty()) << AllErrors();

    // Loaded on first use and kept.
    EXPECT_TRUE(sound().PreloadSFX("sys_button"));
    EXPECT_TRUE(sound().sfxs.contains("sys_button"));
}

TEST_F(SoundManagerTest, ALoopedEffectHoldsItsChannelUntilStopped) {
    // The arguments after the name are the delay and the loop flag. A looped effect is the
    // channel's own clip, which is why it can later be found and stopped by name.
    sound().PlaySFX("sys_find_rival", 0, true);
    engine::AudioSource& channel = *sound().sfxAudioSource[0];
    EXPECT_EQ(sound().sfxAudioSouceSeek, 1);
    EXPECT_TRUE(channel.loop);
    EXPECT_FLOAT_EQ(channel.volume, sound().sfxVolumeScale);
    StepFor(3.0f);  // longer than the clip
    EXPECT_TRUE(sound().IsPlayingSFX("sys_find_rival"));
    sound().StopSFX("sys_find_rival");
    EXPECT_FALSE(sound().IsPlayingSFX("sys_find_rival"));
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(SoundManagerTest, ADelayedEffectStartsAfterItsDelay) {
    sound().PlaySFX("sys_button", 0.5f);
    engine::AudioSource& channel = *sound().sfxAudioSource[0];
    EXPECT_FALSE(channel.loop);
    StepFor(0.3f);
    // At 0.3 s the 0.5 s delay is still running, so the position is about 0. At 0.8 s the clip has
    // played for about 0.3 s, and the loose limits leave room for whole frames.
    EXPECT_LT(channel.time(), 0.01f);
    StepFor(0.5f);
    EXPECT_GT(channel.time(), 0.1f);
}

TEST_F(SoundManagerTest, ReloadsHaveAChannelOfTheirOwnThatAPauseHolds) {
    // The fourth argument sends the effect to the reload channel, so the shared ring does not
    // advance.
    sound().PlaySFX("gun_ak47_reload", 0, false, true);
    engine::AudioSource& reload = *sound().sfxAudioSourceWeaponReload;
    EXPECT_EQ(sound().sfxAudioSouceSeek, 0);
    EXPECT_TRUE(reload.isPlaying());

    sound().WeaponPauseSFX("gun_ak47_reload");
    EXPECT_FALSE(reload.isPlaying());
    StepFor(0.5f);
    const float heldAt = reload.time();
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(reload.time(), heldAt);
    // Resuming ignores which name it is given, except for "none": there is one reload channel, and
    // whatever it holds goes on.
    sound().WeaponResumeSFX("any name");
    StepFor(0.2f);
    EXPECT_TRUE(reload.isPlaying());
    EXPECT_GT(reload.time(), heldAt);

    // Stopping every effect leaves the reload alone; "none" neither pauses nor resumes it.
    sound().AllStopSFX();
    EXPECT_TRUE(reload.isPlaying());
    sound().WeaponPauseSFX("none");
    EXPECT_TRUE(reload.isPlaying());
}

TEST_F(SoundManagerTest, SwitchingEffectsOffStopsTheEffectChannels) {
    sound().PlaySFX("sys_find_rival", 0, true);
    // Switching off also stops a loop that is already running, which would otherwise never end by
    // itself.
    sound().SetEnableSFX(false);
    EXPECT_FALSE(sound().IsPlayingSFX("sys_find_rival"));
    EXPECT_EQ(engine::UIPlaySound::soundVolume(), 0);
}

TEST_F(SoundManagerTest, TheFirstTrackFadesInToHalfVolumeOverASecond) {
    sound().PlayBGM(BGMSound::bgm_mainlobby);
    EXPECT_EQ(musicClip(), "bgm_mainlobby");
    EXPECT_TRUE(sound().IsPlayBGM());
    EXPECT_FLOAT_EQ(music().volume, 0);
    StepFor(0.5f);
    // Halfway through the fade the volume would be 0.25. It is set from the fade clock of the
    // previous frame, so it trails slightly and the test expects about 0.24.
    EXPECT_NEAR(music().volume, 0.24f, 0.02f);
    StepFor(0.6f);
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
    EXPECT_FALSE(sound().isChangeBGM);

    // Asking for the track that plays changes nothing.
    sound().PlayBGM(BGMSound::bgm_mainlobby);
    EXPECT_FALSE(sound().isChangeBGM);
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
}

// A change runs as two fades of a second each on the one music source. At 0.6 s the old clip is
// still getting quieter, at 1.1 s the new clip has taken its place and is fading in, and at 2.2 s
// it is at 0.5 and isChangeBGM is cleared.
TEST_F(SoundManagerTest, AnotherTrackStartsOnlyAfterThePlayingOneFadedOut) {
    sound().PlayBGM(BGMSound::bgm_ingame);
    StepFor(1.2f);
    ASSERT_FALSE(sound().isChangeBGM);

    sound().PlayBGM(BGMSound::bgm_mainlobby);
    StepFor(0.6f);
    EXPECT_EQ(musicClip(), "bgm_ingame");
    EXPECT_GT(music().volume, 0);
    EXPECT_LT(music().volume, 0.5f);
    StepFor(0.5f);
    EXPECT_EQ(musicClip(), "bgm_mainlobby");
    EXPECT_TRUE(sound().isFadeIn);
    StepFor(1.1f);
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
    EXPECT_FALSE(sound().isChangeBGM);
    EXPECT_TRUE(sound().IsPlayBGM());
}

TEST_F(SoundManagerTest, AFadeStandsStillWhileTimeOrMusicIsOff) {
    sound().PlayBGM(BGMSound::bgm_mainlobby);
    StepFor(0.3f);
    engine::Time::SetTimeScale(0);
    Step();  // the volume follows the fade clock of the frame before
    const float volume = music().volume;
    EXPECT_GT(volume, 0);
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(music().volume, volume);
    engine::Time::SetTimeScale(1);

    // Music off stops the channel and keeps its clip; on again plays it and the fade goes on.
    sound().SetEnableBGM(false);
    EXPECT_FALSE(sound().IsPlayBGM());
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(music().volume, volume);
    sound().SetEnableBGM(true);
    EXPECT_TRUE(sound().IsPlayBGM());
    EXPECT_EQ(musicClip(), "bgm_mainlobby");
    // The 0.3 s faded before the stop and this second together cover the whole fade. Had the fade
    // started over at each stop, the result would be the same, so the unchanged volume above is
    // what proves that it was held.
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
}

TEST_F(SoundManagerTest, AMissingTrackPlaysNothing) {
    std::filesystem::remove(resourceDir() / "Sound/BGM/bgm_battle.wav");
    // The build's generated clips are searched after the test's own folder.
    engine::Resources::SetSearchRoots({resourceDir()});
    sound().PlayBGM(BGMSound::bgm_battle);
    EXPECT_TRUE(sound().initBGM);
    // The first PlayBGM fills the map for the other tracks too, and a track without a file keeps a
    // null entry. The steps that follow run the music update with no clip to play.
    EXPECT_EQ(sound().bgms.at(BGMSound::bgm_battle), nullptr);
    EXPECT_NE(sound().bgms.at(BGMSound::bgm_ingame), nullptr);
    EXPECT_FALSE(sound().IsPlayBGM());
    StepFor(1.5f);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(SoundManagerTest, MasterFadesTakeMusicAndEffectsDownAndUpTogether) {
    sound().PlayBGM(BGMSound::bgm_mainlobby);
    StepFor(1.2f);
    // The fade is a coroutine and does nothing until it is started. It lowers music and effect
    // channels from 0.5 to 0 in one second, so both are near 0.25 halfway.
    sound().StartCoroutine(sound().FadeOutMasterVolume(1.0f));
    StepFor(0.5f);
    EXPECT_NEAR(music().volume, 0.25f, 0.03f);
    EXPECT_NEAR(sound().sfxAudioSource[5]->volume, 0.25f, 0.03f);
    StepFor(0.6f);
    EXPECT_EQ(music().volume, 0);
    EXPECT_EQ(sound().sfxAudioSource[15]->volume, 0);

    sound().fadeTime = 0;
    // A fade of length 0 has no steps in between: within 0.1 s both kinds of channel are back at
    // 0.5, and fadeTime is still 0.
    sound().StartCoroutine(sound().FadeInMasterVolume(0));
    StepFor(0.1f);
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
    EXPECT_FLOAT_EQ(sound().sfxAudioSource[0]->volume, 0.5f);
    EXPECT_EQ(sound().fadeTime, 0);
}

}  // namespace
}  // namespace game
