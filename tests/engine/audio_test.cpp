// Sound: WAV clips and their faults, the mixer's sum, and sources that end on the mixer's own
// clock in a headless run: one-shots, loops, delays, pauses, overlapping one-shots.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/io/resources.h"
#include "tests/support/world_fixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

using namespace engine;
using engine::testing::WorldTest;
using ::testing::HasSubstr;

namespace {

// A 16-bit PCM WAV of `frames` frames, every sample at `level` (-1..1).
std::string Wav(int rate, int channels, int frames, float level) {
    // The integers are appended as they lie in memory, so the header comes out in WAV's
    // little-endian order on a little-endian host.
    auto put32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per sample on each channel: the 22050 mono frames of Half.wav make 44100 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    std::string s = "RIFF";
    // A RIFF size counts what follows the first eight bytes: 36 bytes of header plus the data, so
    // 44136 for Half.wav.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    // The format block is 16 bytes long, and the fields after it must keep this order and width:
    // format 1 (PCM), channels, rate, bytes per second, bytes per frame, bits per sample.
    put32(s, 16);
    put16(s, 1);
    put16(s, static_cast<uint16_t>(channels));
    put32(s, static_cast<uint32_t>(rate));
    put32(s, static_cast<uint32_t>(rate * channels * 2));
    put16(s, static_cast<uint16_t>(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    // The cast drops the fraction: 0.25 * 32767 = 8191.75 is stored as 8191. Checks on decoded
    // levels therefore need a tolerance.
    const int16_t sample = static_cast<int16_t>(level * 32767);
    for (int i = 0; i < frames * channels; ++i) put16(s, static_cast<uint16_t>(sample));
    return s;
}

// Makes samples in memory without a WAV or a decoder, so the mixer tests work with exact levels.
// The rate is fixed at 44100, which makes 44100 frames last one second.
std::shared_ptr<const AudioSamples> Constant(float level, int frames, int channels = 1) {
    auto s = std::make_shared<AudioSamples>();
    s->sampleRate = 44100;
    s->channels = channels;
    s->data.assign(static_cast<size_t>(frames * channels), level);
    return s;
}

// Gives each test two mono clips at level 0.25 and one AudioSource with no clip set. Tests that
// build their own AudioMixer do not touch the world's mixer, which mixer() returns.
class AudioTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        WriteResource("Sound/SFX/Half.wav", Wav(44100, 1, 22050, 0.25f));   // 0.5 s
        WriteResource("Sound/SFX/Tenth.wav", Wav(44100, 1, 4410, 0.25f));   // 0.1 s
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // Resource paths leave out the extension: "Half" loads what SetUp wrote as Sound/SFX/Half.wav.
    AudioClip* Clip(const char* name) { return Resources::Load<AudioClip>(std::string("Sound/SFX/") + name); }
    AudioMixer& mixer() { return world().GetSystem<AudioSystem>()->mixer(); }

    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipsDecodeToTheOutputRateKeepingTheirLength) {
    // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at 44100 Hz. Resampling must double
    // the frames and leave the length alone.
    WriteResource("Sound/Low.wav", Wav(22050, 2, 2205, 0.5f));
    AudioClip* half = Clip("Half");
    ASSERT_NE(half, nullptr) << AllErrors();
    EXPECT_EQ(half->name(), "Half");
    EXPECT_NEAR(half->length(), 0.5f, 1e-4f);
    EXPECT_EQ(half->channels(), 1);
    EXPECT_NEAR(half->data()->data[100], 0.25f, 1e-3f);

    AudioClip* low = Resources::Load<AudioClip>("Sound/Low");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->frequency(), AudioMixer::outputRate());
    // samples() counts frames, not single values: a stereo clip of 4410 frames holds twice as many
    // floats.
    EXPECT_EQ(low->samples(), 4410) << "resampled from 22050 Hz";
    EXPECT_NEAR(low->length(), 0.1f, 1e-4f);
    EXPECT_EQ(low->channels(), 2);
}

TEST_F(AudioTest, AMalformedSoundFailsWithItsNameAndAMissingOneGivesNull) {
    // Thirty bytes end the file inside the format block, halfway through the bytes-per-second
    // field and before any data chunk.
    std::string truncated = Wav(44100, 1, 1000, 0.1f).substr(0, 30);
    const char* cases[] = {"", "RIFF----WAVEjunk", "not a sound at all"};
    int n = 0;
    for (const std::string& bytes : {std::string(cases[0]), std::string(cases[1]), std::string(cases[2]), truncated}) {
        std::string name = "Bad" + std::to_string(n++);
        WriteResource("Sound/SFX/" + name + ".wav", bytes);
        // The error count is taken before each load, so the check shows exactly one new error per
        // bad file.
        size_t before = errors().size();
        EXPECT_EQ(Clip(name.c_str()), nullptr) << name;
        ASSERT_EQ(errors().size(), before + 1) << name;
        EXPECT_THAT(errors().back(), HasSubstr("Sound/SFX/" + name + ".wav")) << name;
    }
    // A file that does not exist is a quiet null, unlike a malformed one, which is null and an
    // error.
    size_t before = errors().size();
    EXPECT_EQ(Clip("Nothing"), nullptr);
    EXPECT_EQ(errors().size(), before);
}

TEST_F(AudioTest, TheMixerSumsVoicesSpreadsMonoOnBothSidesAndClamps) {
    AudioMixer m(44100);
    // Mix counts frames and writes interleaved stereo, so four frames fill these eight floats.
    float out[8];
    // The levels are scaled by the gain, then summed, then clamped: 0.6 + 0.6 = 1.2 becomes 1,
    // -1.4 becomes -1, and 0.5 at gain 0.5 gives 0.25.
    struct Case {
        std::vector<float> levels;
        float gain;
        float expected;
    } cases[] = {{{0.3f, 0.2f}, 1.0f, 0.5f}, {{0.6f, 0.6f}, 1.0f, 1.0f}, {{-0.7f, -0.7f}, 1.0f, -1.0f},
                 {{0.5f}, 0.5f, 0.25f}};
    for (const Case& c : cases) {
        std::vector<uint32_t> ids;
        for (float level : c.levels) ids.push_back(m.Play(Constant(level, 100), {c.gain, 1, false}));
        m.Mix(out, 4);
        for (float sample : out) EXPECT_NEAR(sample, c.expected, 1e-5f);
        // Only 4 of each voice's 100 frames have been mixed. Without the stop they would sound on
        // into the next case's sum.
        for (uint32_t id : ids) m.Stop(id);
    }
    auto stereo = std::make_shared<AudioSamples>();
    stereo->channels = 2;
    // Left is 0.1 and right is -0.2 through four frames, so swapped or blended sides would show.
    // At master volume 0.5 they come out as 0.05 and -0.1.
    stereo->data = {0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f};
    m.Play(stereo, {});
    m.SetMasterVolume(0.5f);
    m.Mix(out, 4);
    EXPECT_NEAR(out[0], 0.05f, 1e-6f);
    EXPECT_NEAR(out[1], -0.1f, 1e-6f);
    m.Mix(out, 4);
    EXPECT_EQ(out[0], 0.0f) << "the voice ended after its four frames";
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST_F(AudioTest, AMixerAtAnotherRatePlaysClipsAtTheirOwnSpeed) {
    AudioMixer m(44100);
    m.SetSampleRate(88200);  // a device that asked for twice the rate
    // A one-second clip that starts after half a second. Were its frames consumed at the device's
    // 88200 Hz without conversion, it would be over in 0.5 s.
    uint32_t v = m.Play(Constant(0.1f, 44100), {}, 0.5);
    m.Advance(0.75);
    EXPECT_NEAR(m.Position(v), 0.25, 1e-4) << "the delay and the clip both keep real time";
    // The total is now 1.51 s, just past the 0.5 s delay plus the 1 s clip.
    m.Advance(0.76);
    EXPECT_FALSE(m.IsAlive(v));
}

TEST_F(AudioTest, AOneShotSourceEndsAfterTheClipLengthOnTheUnscaledClock) {
    source->clip = Clip("Half");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Time::SetTimeScale(0);  // a paused game does not hold its sounds
    StepFor(0.4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-3f);
    // 0.52 s in all, just past the clip's 0.5 s.
    StepFor(0.12f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, ALoopingSourceNeverEndsAndPlayRestartsIt) {
    source->clip = Clip("Tenth");
    source->loop = true;
    source->Play();
    // About fifty passes of the 0.1 s clip. time() is the place within the current pass, not the
    // total time played.
    StepFor(5.01f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.1f);
    source->loop = false;  // reaches the sound that plays
    // Longer than whatever is left of the current pass, so the sound must end once it no longer
    // loops.
    StepFor(0.2f);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, OneShotsOverlapTheClipAndEachOtherAndStopEndsThemAll) {
    source->clip = Clip("Half");
    source->volume = 0.5f;
    source->Play();
    // The one-shot's scale multiplies the source's volume: 2.0 * 0.5 plays this voice at full
    // level.
    source->PlayOneShot(Clip("Half"), 2.0f);
    StepFor(0.1f);
    source->PlayOneShot(Clip("Tenth"));
    EXPECT_EQ(mixer().voiceCount(), 3);
    float out[2];
    // All three voices are still sounding here. Their sum is 0.125 + 0.25 + 0.125 = 0.5, well
    // below the clamp, so a lost voice would show.
    mixer().Mix(out, 1);
    // 0.25 at volume 0.5, at 0.5 * 2, and at 0.5.
    EXPECT_NEAR(out[0], 0.25f * 0.5f + 0.25f * 1.0f + 0.25f * 0.5f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0);

    source->PlayOneShot(Clip("Tenth"));
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone counts as playing";
    StepFor(0.12f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayDelayedWaitsThenPlaysTheWholeClip) {
    source->clip = Clip("Tenth");
    source->PlayDelayed(0.3f);
    // The delay ends at 0.3 s and the clip at 0.4 s. The steps look at 0.2 s (waiting), 0.36 s
    // (0.06 s into the clip) and 0.42 s (over).
    StepFor(0.2f);
    EXPECT_TRUE(source->isPlaying()) << "waiting counts as playing";
    EXPECT_EQ(source->time(), 0.0f);
    StepFor(0.16f);
    EXPECT_NEAR(source->time(), 0.06f, 2e-3f);
    StepFor(0.06f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    source->clip = Clip("Half");
    source->Play();
    StepFor(0.2f);
    source->Pause();
    // Twice the clip's length, so a pause that let the position run would be seen.
    StepFor(1.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Only unpaused time counts: 0.2 + 0.28 = 0.48 s still plays, and 0.04 s more passes the end
    // at 0.5 s.
    StepFor(0.28f);
    EXPECT_TRUE(source->isPlaying());
    StepFor(0.04f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, TheListenerScalesAndHoldsEverything) {
    source->clip = Clip("Half");
    source->mute = true;
    source->Play();
    // A frame runs between each changed setting and the mix that reads it.
    Step();
    float out[2];
    mixer().Mix(out, 1);
    EXPECT_EQ(out[0], 0.0f) << "muted, yet it runs on";
    source->mute = false;
    AudioListener::SetVolume(0.5f);
    Step();
    mixer().Mix(out, 1);
    // The clip's 0.25 times the listener's 0.5. Unmuting brings the same voice back without
    // another Play.
    EXPECT_NEAR(out[0], 0.125f, 1e-3f);

    AudioListener::SetPause(true);
    float at = source->time();
    // A full second would outlast the 0.5 s clip if the listener's pause did not hold it.
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(source->time(), at);
    AudioListener::SetPause(false);
    StepFor(1.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ASceneSourcePlaysOnAwakeAndStopsWhenItsObjectIsHidden) {
    // Nothing calls Play here: the source starts by itself as the scene loads. It loops, so only
    // hiding its object can end the voice.
    LoadSceneFromText("Radio", R"({"name": "Radio", "children": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Sound/SFX/Half", "loop": true}]},
        {"name": "Ear", "components": [{"type": "AudioListener"}]}]})");
    ASSERT_EQ(errors().size(), 0u) << AllErrors();
    GameObject* music = GameObject::Find("Music");
    AudioSource* s = music->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    music->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, TheGeneratedEffectsLoad) {
    const auto generated = std::filesystem::path(BARRICADE_BINARY_DIR) / "generated-resources/Sound/SFX/std_zombie_hit.wav";
    // The sound comes from the build, so a build without it skips this test instead of failing it.
    if (!std::filesystem::exists(generated)) GTEST_SKIP() << "this build generated no sounds";
    AudioClip* hit = Resources::Load<AudioClip>("Sound/SFX/std_zombie_hit");
    ASSERT_NE(hit, nullptr) << AllErrors();
    EXPECT_GT(hit->length(), 0.0f);
}

}  // namespace
