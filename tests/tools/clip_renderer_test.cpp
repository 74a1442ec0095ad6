/*
 * Renders sound recipes to sample buffers and checks them by measurement: length, peak, RMS level
 * over a stretch of time, and the jump at a loop's seam. Small recipes written in the tests go
 * through the real parser and then the renderer, each aimed at one behaviour. The WAV tests write
 * a buffer to disk and read it back with libsndfile. The last group loads the game's own recipe
 * file once and applies the same measurements to its clips.
 */
#include "tools/synth/clip_renderer.h"
#include "tools/synth/sound_recipe_parser.h"
#include "tools/synth/wav_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using nlohmann::json;

// Wraps one recipe in a complete recipe document, so the clip gets the parser's defaults and
// checks. A faulty recipe throws here, before anything is rendered.
tools::SoundClip ClipFrom(const std::string& recipe) {
    return tools::ParseSoundRecipes(json{{"clips", {{"test_clip", json::parse(recipe)}}}}).at(0);
}

// The range is half open and counts samples, not frames, so in a stereo buffer one second spans
// 88200 of them. `end` must be greater than `begin`, because their difference is the divisor.
double Rms(const std::vector<float>& samples, size_t begin, size_t end) {
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) {
        sum += samples[i] * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(end - begin));
}

// Takes absolute values, so a negative swing counts as much as a positive one. An empty buffer
// gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// The jump from the last frame to the first, against the jumps between neighbouring frames inside
// the clip (one channel): a seamless loop jumps no more at its seam than the music itself does.
struct SeamJumps {
    double seam;
    double inner999;  // 99.9th percentile of the inner jumps
};

// The buffer must hold at least two frames, or there is no inner jump to compare with. One second
// at 44100 Hz has 44099 jumps, and the percentile picks index 44054 of the sorted list, which
// leaves the 44 largest above it. Using the maximum instead would let a single sharp attack inside
// the clip excuse a click at the seam.
SeamJumps MeasureSeam(const tools::AudioBuffer& buffer, int channel) {
    const size_t frames = buffer.Frames();
    // Samples are interleaved, so a frame's value for one channel is at frame times channel count
    // plus channel.
    auto at = [&](size_t frame) { return buffer.samples[frame * buffer.channels + channel]; };
    std::vector<double> jumps;
    for (size_t i = 1; i < frames; ++i) {
        jumps.push_back(std::abs(at(i) - at(i - 1)));
    }
    std::sort(jumps.begin(), jumps.end());
    return {std::abs(at(0) - at(frames - 1)), jumps[jumps.size() * 999 / 1000]};
}

// Clears any leftover folder of the same name first, so files from an earlier run can't satisfy a
// check. The caller removes the folder when it is done.
std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("barricade_tools_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Reads through stream buffer iterators, which keep whitespace bytes that formatted reading would
// skip.
std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ClipRenderer, LengthRateChannelsAndLevel) {
    // The voice ends at 0.5 s, frame 22050, in a clip of 0.75 s, or 33075 frames. The quiet check
    // starts at frame 24000, which leaves about 44 ms for the release.
    tools::SoundClip clip = ClipFrom(R"({"folder": "SFX", "length": 0.75, "peak": 0.6, "voices": [
        {"wave": "saw", "freq": [300, 150], "length": 0.5, "lowpass": 2000}]})");
    tools::AudioBuffer buffer = tools::RenderClip(clip);
    EXPECT_EQ(buffer.sampleRate, 44100);
    EXPECT_EQ(buffer.channels, 1);
    EXPECT_EQ(buffer.Frames(), 33075u);
    EXPECT_NEAR(Peak(buffer.samples), 0.6f, 1e-6);
    EXPECT_GT(Rms(buffer.samples, 0, 22050), 0.1);
    // After the voice's release the clip is quiet, and a one-shot ends on silence.
    EXPECT_LT(Rms(buffer.samples, 24000, buffer.Frames()), 1e-6);
    EXPECT_EQ(buffer.samples.back(), 0.0f);
}

TEST(ClipRenderer, StereoPanPlacesTheVoice) {
    tools::SoundClip clip = ClipFrom(R"({"folder": "SFX", "stereo": true, "length": 0.2, "voices": [
        {"wave": "sine", "freq": 440, "length": 0.1, "pan": -1}]})");
    tools::AudioBuffer buffer = tools::RenderClip(clip);
    ASSERT_EQ(buffer.channels, 2);
    double left = 0.0, right = 0.0;
    for (size_t frame = 0; frame < buffer.Frames(); ++frame) {
        left += std::abs(buffer.samples[frame * 2]);
        right += std::abs(buffer.samples[frame * 2 + 1]);
    }
    EXPECT_GT(left, 0.0);
    // The limit is relative to the left channel, so it allows for rounding in the pan calculation
    // without depending on how loud the voice is.
    EXPECT_LT(right, left * 1e-6);
}

// A note that rings past the end of a loop sounds again at its start, so the seam does not click.
TEST(ClipRenderer, LoopWrapsWhatRingsPastItsEnd) {
    // The voice runs from 0.5 s to about 1.3 s in a clip of 1 s, so some 0.3 s has to be mixed
    // into the beginning.
    tools::SoundClip clip = ClipFrom(R"({"folder": "SFX", "length": 1.0, "loop": true, "voices": [
        {"wave": "sine", "freq": 220, "start": 0.5, "length": 0.8, "envelope": {"release": 0.1}}]})");
    tools::AudioBuffer buffer = tools::RenderClip(clip);
    EXPECT_GT(Rms(buffer.samples, 0, 4410), 0.3);  // the tail, heard in the first 0.1 s
    SeamJumps jumps = MeasureSeam(buffer, 0);
    // A plain sine has no sharp attacks, so the seam may fall on its steepest slope; the 5% margin
    // covers that.
    EXPECT_LE(jumps.seam, jumps.inner999 * 1.05) << "seam " << jumps.seam << " inner " << jumps.inner999;

    // The same clip as a one-shot has to be silent before 0.5 s, which shows that the sound
    // measured above came from wrapping.
    clip.loop = false;
    tools::AudioBuffer cut = tools::RenderClip(clip);
    EXPECT_LT(Rms(cut.samples, 0, 4410), 1e-9);
}

TEST(ClipRenderer, LoopEchoCarriesOverTheSeam) {
    tools::SoundClip clip = ClipFrom(R"({"folder": "SFX", "length": 1.0, "loop": true,
        "voices": [{"wave": "sine", "freq": 880, "start": 0.8, "length": 0.02, "envelope": {"release": 0.01}}],
        "echo": {"delay": 0.3, "feedback": 0.0, "mix": 0.5}})");
    tools::AudioBuffer buffer = tools::RenderClip(clip);
    // The blip at 0.8 s echoes at 1.1 s, which is 0.1 s into the loop.
    EXPECT_GT(Rms(buffer.samples, 4410, 4410 + 1323), 0.1);
    // From 0.3 s to 0.7 s there must be silence. With feedback at 0 there is one echo only; a
    // second would fall at 1.4 s, which is 0.4 s into the loop.
    EXPECT_LT(Rms(buffer.samples, 13230, 30870), 1e-6);
}

TEST(ClipRenderer, SameRecipeSameSamplesAndSeedsChangeNoise) {
    const std::string recipe = R"({"folder": "SFX", "length": 0.3, "voices": [
        {"wave": "noise", "length": 0.2, "lowpass": [4000, 200], "seed": 7}]})";
    // Compares samples exactly, without a tolerance: noise has to come from the recipe's seed
    // alone, not from a clock or from state left by an earlier render.
    EXPECT_EQ(tools::RenderClip(ClipFrom(recipe)).samples, tools::RenderClip(ClipFrom(recipe)).samples);
    tools::SoundClip other = ClipFrom(recipe);
    other.voices[0].seed = 8;
    EXPECT_NE(tools::RenderClip(other).samples, tools::RenderClip(ClipFrom(recipe)).samples);
}

TEST(WavWriter, WritesSixteenBitPcmThatReadsBack) {
    // The off-centre pan makes the two channels differ, so swapped channels would show up when the
    // samples are compared.
    tools::SoundClip clip = ClipFrom(R"({"folder": "SFX", "stereo": true, "length": 0.25, "voices": [
        {"wave": "square", "freq": 330, "length": 0.2, "pan": 0.3}]})");
    tools::AudioBuffer buffer = tools::RenderClip(clip);
    auto dir = TempDir("wav");
    // Only `dir` exists at this point, so the writer has to create the Sound and SFX folders
    // itself.
    auto path = dir / "Sound" / "SFX" / "test_clip.wav";
    tools::WriteWav(buffer, path);

    // libsndfile needs the format field to be zero when it opens an ordinary file for reading.
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path.c_str(), SFM_READ, &info), &sf_close);
    ASSERT_TRUE(file) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frames, static_cast<sf_count_t>(buffer.Frames()));
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::vector<float> read(buffer.samples.size());
    // Counts frames, not samples; the vector has room for frames times channels.
    ASSERT_EQ(sf_readf_float(file.get(), read.data(), info.frames), info.frames);
    // The odd stride lands on both channels in turn while checking only about one sample in a
    // hundred.
    for (size_t i = 0; i < read.size(); i += 97) {
        // A 16-bit step is 1/32768, so this allows about two steps for rounding and scaling.
        ASSERT_NEAR(read[i], buffer.samples[i], 1.0 / 16000) << "sample " << i;
    }

    auto again = dir / "again.wav";
    tools::WriteWav(tools::RenderClip(clip), again);
    // Equal bytes cover the header as well as the samples, so nothing that changes from run to run
    // may be written to the file.
    EXPECT_EQ(Bytes(path), Bytes(again));
    std::filesystem::remove_all(dir);
}

TEST(WavWriter, UnwritablePathIsAnError) {
    tools::AudioBuffer buffer;
    buffer.samples.assign(100, 0.0f);
    auto dir = TempDir("wav_fail");
    // A regular file stands where the path needs a folder, so the write fails whatever permissions
    // the user has.
    std::ofstream(dir / "file") << "x";
    EXPECT_THROW(tools::WriteWav(buffer, dir / "file" / "clip.wav"), tools::WavWriteError);
    std::filesystem::remove_all(dir);
}

// The game's own recipes: the three music tracks loop without a click and last 20 to 40 seconds,
// and every clip renders to its length with sound in it.
class GameSounds : public testing::Test {
protected:
    // The recipes are parsed once and shared by the tests in this group, which only read them.
    static void SetUpTestSuite() {
        clips_ = new std::vector<tools::SoundClip>(
            tools::LoadSoundRecipes(std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources/Sound/sounds.json"));
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }
    static const tools::SoundClip& Clip(const std::string& name) {
        auto found = std::find_if(clips_->begin(), clips_->end(), [&](const auto& c) { return c.name == name; });
        if (found == clips_->end()) {
            // Names the absent clip in the failure, and keeps the lookup from dereferencing the
            // end iterator.
            throw std::runtime_error("no recipe for " + name);
        }
        return *found;
    }
    static std::vector<tools::SoundClip>* clips_;
};

std::vector<tools::SoundClip>* GameSounds::clips_ = nullptr;

TEST_F(GameSounds, MusicTracksLoopForTwentyToFortySeconds) {
    for (const char* name : {"bgm_mainlobby", "bgm_ingame", "bgm_battle"}) {
        const tools::SoundClip& clip = Clip(name);
        EXPECT_TRUE(clip.loop) << name;
        EXPECT_EQ(clip.folder, tools::ClipFolder::BGM) << name;
        EXPECT_EQ(clip.channels, 2) << name;
        EXPECT_GE(clip.length, 20.0) << name;
        EXPECT_LE(clip.length, 40.0) << name;
    }
    // Not a music track, but it has to loop too.
    EXPECT_TRUE(Clip("sys_find_rival").loop);
}

TEST_F(GameSounds, LoopedClipsAreSeamless) {
    for (const tools::SoundClip& clip : *clips_) {
        if (!clip.loop) {
            continue;
        }
        tools::AudioBuffer buffer = tools::RenderClip(clip);
        // Each channel is measured alone, since a click in one could be hidden by averaging it
        // with the other. There is no 5% margin here, unlike in the single sine test.
        for (int channel = 0; channel < buffer.channels; ++channel) {
            SeamJumps jumps = MeasureSeam(buffer, channel);
            EXPECT_LE(jumps.seam, jumps.inner999) << clip.name << " channel " << channel << ": seam " << jumps.seam;
        }
    }
}

TEST_F(GameSounds, EveryClipHasSoundForItsLength) {
    for (const tools::SoundClip& clip : *clips_) {
        tools::AudioBuffer buffer = tools::RenderClip(clip);
        // Rounds to the nearest frame, since length times 44100 may land just below a whole number
        // and a plain cast would then lose a frame.
        EXPECT_EQ(buffer.Frames(), static_cast<size_t>(std::llround(clip.length * 44100))) << clip.name;
        EXPECT_NEAR(Peak(buffer.samples), clip.peak, 1e-4) << clip.name;
        // The peak check alone would accept a clip with one loud spike and silence elsewhere; the
        // RMS level asks for sound across the clip.
        EXPECT_GT(Rms(buffer.samples, 0, buffer.samples.size()), 0.01) << clip.name;
    }
}

}  // namespace
