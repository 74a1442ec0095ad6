/*
 * Feeds recipe documents to the sound parser and checks both sides of its contract. Small builders
 * make a valid clip, and a table of cases then breaks it in one way each; every case must raise an
 * error that carries the clip name, the key path and the problem. The later tests cover faults of
 * the file as a whole, the defaults of a simple effect, and how music tracks expand into timed
 * voices.
 */
#include "tools/synth/recipe/recipe_error.h"
#include "tools/synth/recipe/recipe_file.h"
#include "tools/synth/sound_recipe_parser.h"

#include <gtest/gtest.h>

#include <cctype>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// nlohmann/json reads a braced list of pairs that start with a string as an object, so this gives
// {"clips": {name: clip}}.
json Book(const std::string& name, json clip) { return json{{"clips", {{name, std::move(clip)}}}}; }

// The smallest pitched voice the parser accepts; the cases change or add a key from here.
json Blip() { return json::parse(R"({"wave": "sine", "freq": 440, "length": 0.1})"); }

// A valid one-voice clip of 0.5 s, so the error in a case can come only from what the case
// changed. `json::array` keeps the single voice inside a list.
json Effect(json voice = Blip()) {
    return json{{"folder", "SFX"}, {"length", 0.5}, {"voices", json::array({std::move(voice)})}};
}

// `what` describes the case and also becomes its test name, so it has to be unique in the table.
// `key` must match the reported path exactly, while `problem` need only occur somewhere in the
// message.
struct BadRecipe {
    const char* what;
    std::string name;
    json clip;
    const char* key;
    const char* problem;
};

// GoogleTest finds this by argument lookup and prints the description; without it a failing case
// would be shown as raw bytes.
void PrintTo(const BadRecipe& bad, std::ostream* out) { *out << bad.what; }

class SoundRecipeFaults : public testing::TestWithParam<BadRecipe> {};

// An accepted recipe ends in FAIL. An exception of another type is not caught here and fails the
// test as well, so the parser can't let a JSON library error through for these faults.
TEST_P(SoundRecipeFaults, NameTheClipAndKey) {
    const BadRecipe& bad = GetParam();
    try {
        tools::ParseSoundRecipes(Book(bad.name, bad.clip));
        FAIL() << "accepted: " << bad.what;
    } catch (const tools::RecipeError& error) {
        EXPECT_EQ(error.Entry(), bad.name);
        EXPECT_EQ(error.Key(), bad.key) << error.what();
        EXPECT_NE(std::string(error.what()).find(bad.problem), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("clip \"" + bad.name + "\""), std::string::npos) << error.what();
    }
}

// A merge patch replaces or adds the named keys and keeps the rest: patching Blip with freq 30000
// leaves its wave and length alone. Nested objects merge, but arrays are replaced whole.
json With(json base, const json& patch) {
    base.merge_patch(patch);
    return base;
}

// One bar at 120 bpm is four beats, or 2 s. Track uses steps of one beat, so a pattern needs a
// step count that divides four: "C4 C4 C4" does not fit.
json Music(json tracks) {
    return json{{"folder", "BGM"}, {"music", {{"bpm", 120}, {"bars", 1}}}, {"tracks", std::move(tracks)}};
}

json Track(const std::string& pattern, json instrument = json{{"wave", "sine"}}) {
    return json{{"instrument", std::move(instrument)}, {"step", 1}, {"pattern", pattern}};
}

// Test names from the cases' descriptions: "unknown wave" runs as unknown_wave.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest allows only letters, digits and underscores in these names, so a comma and a
    // space become two underscores.
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        // std::isalnum is undefined for negative values, which a plain char can hold, hence the
        // cast.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// Some rows sit right on a limit. A start of 0.5 in a clip of 0.5 s is rejected, so a voice must
// begin before the end. A looping music clip may not give a length even when it equals the music's
// 2 s, whereas a one-shot may, if it is not shorter. A fault in the clip name is reported under
// the key "clips", and a clip that is not an object has an empty key. With layered instruments the
// key gives the index of the faulty layer.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundRecipeFaults,
    testing::Values(
        BadRecipe{"unknown wave", "a", Effect(With(Blip(), {{"wave", "sqare"}})), "voices[0].wave", "unknown wave \"sqare\""},
        BadRecipe{"misspelt key", "a", Effect(With(Blip(), {{"lenght", 0.2}})), "voices[0].lenght", "unknown key"},
        BadRecipe{"missing voice length", "a", Effect(json{{"wave", "sine"}, {"freq", 440}}), "voices[0].length", "missing"},
        BadRecipe{"missing folder", "a", json{{"length", 1}, {"voices", json::array({Blip()})}}, "folder", "missing"},
        BadRecipe{"unknown folder", "a", With(Effect(), {{"folder", "Music"}}), "folder", "expected BGM or SFX"},
        BadRecipe{"no length", "a", json{{"folder", "SFX"}, {"voices", json::array({Blip()})}}, "length", "missing"},
        BadRecipe{"frequency above the audible", "a", Effect(With(Blip(), {{"freq", 30000}})), "voices[0].freq", "out of range"},
        BadRecipe{"zero frequency in a sweep", "a", Effect(With(Blip(), {{"freq", {440, 0}}})), "voices[0].freq", "out of range"},
        BadRecipe{"sweep of three", "a", Effect(With(Blip(), {{"freq", {1, 2, 3}}})), "voices[0].freq", "[from, to]"},
        BadRecipe{"start after the end", "a", Effect(With(Blip(), {{"start", 0.5}})), "voices[0].start", "after the clip's end"},
        BadRecipe{"pitch on noise", "a", Effect(With(Blip(), {{"wave", "noise"}})), "voices[0].freq", "noise has no pitch"},
        BadRecipe{"duty on a sine", "a", Effect(With(Blip(), {{"duty", 0.3}})), "voices[0].duty", "square"},
        BadRecipe{"pan on mono", "a", Effect(With(Blip(), {{"pan", 0.5}})), "voices[0].pan", "mono"},
        BadRecipe{"sustain above one", "a", Effect(With(Blip(), {{"envelope", {{"sustain", 1.5}}}})), "voices[0].envelope.sustain", "out of range"},
        BadRecipe{"too many poles", "a", Effect(With(Blip(), {{"lowpass", {{"cutoff", 500}, {"poles", 5}}}})), "voices[0].lowpass.poles", "out of range"},
        BadRecipe{"string for a number", "a", Effect(With(Blip(), {{"gain", "loud"}})), "voices[0].gain", "expected a number"},
        BadRecipe{"runaway echo", "a", With(Effect(), {{"echo", {{"delay", 0.2}, {"feedback", 1.0}, {"mix", 0.5}}}}), "echo.feedback", "out of range"},
        BadRecipe{"nothing to play", "a", json{{"folder", "SFX"}, {"length", 1}}, "voices", "no voices"},
        BadRecipe{"tracks without tempo", "a", json{{"folder", "SFX"}, {"length", 1}, {"tracks", json::array({Track("C4")})}}, "tracks", "tempo"},
        BadRecipe{"bad note", "a", Music(json::array({Track("C4 E4 H4 C4")})), "tracks[0].pattern", "\"H4\""},
        BadRecipe{"hold after a rest", "a", Music(json::array({Track(". - C4 C4")})), "tracks[0].pattern", "holds nothing"},
        BadRecipe{"pattern that does not fill the bars", "a", Music(json::array({Track("C4 C4 C4")})), "tracks[0].pattern", "whole number of times"},
        BadRecipe{"hit without pitch", "a", Music(json::array({Track("x x x x")})), "tracks[0].instrument", "freq"},
        BadRecipe{"hit without pitch, layered", "a", Music(json::array({Track("x x x x", json::array({json{{"wave", "noise"}}, json{{"wave", "saw"}}}))})),
                  "tracks[0].instrument[1]", "freq"},
        BadRecipe{"instrument with a start", "a", Music(json::array({Track("C4 C4 C4 C4", json{{"wave", "sine"}, {"start", 1}})})),
                  "tracks[0].instrument.start", "unknown key"},
        BadRecipe{"loop with music and length", "a", With(Music(json::array({Track("C4 C4 C4 C4")})), {{"loop", true}, {"length", 2}}), "length", "from the music"},
        BadRecipe{"length shorter than the music", "a", With(Music(json::array({Track("C4 C4 C4 C4")})), {{"length", 1}}), "length", "shorter"},
        BadRecipe{"the silent name", "none", Effect(), "clips", "not \"none\""},
        BadRecipe{"a path for a name", "../../escape", Effect(), "clips", "letters, digits and underscores"},
        BadRecipe{"a clip that is not an object", "a", json::array({1}), "", "JSON object"}),
    CaseName<BadRecipe>);

// The duplicate has to be caught while the text is read, because a parsed JSON object holds each
// key once and one of the two clips would vanish silently. The check therefore starts from text,
// not from a json value.
TEST(SoundRecipeFile, DuplicateClipNamesAreRejected) {
    const std::string text = R"({"clips": {"a": {"folder": "SFX", "length": 1, "voices": [{"wave": "sine", "freq": 1, "length": 1}]},
                                           "a": {"folder": "SFX", "length": 1, "voices": [{"wave": "sine", "freq": 1, "length": 1}]}}})";
    try {
        tools::ParseRecipeText(text, "sounds.json");
        FAIL() << "duplicate accepted";
    } catch (const tools::RecipeFileError& error) {
        EXPECT_NE(std::string(error.what()).find("duplicate key \"a\""), std::string::npos) << error.what();
    }
    // Broken syntax and a document without "clips" belong to no single clip, so they raise the
    // file error instead of the one that names an entry.
    EXPECT_THROW(tools::ParseRecipeText("{\"clips\": ", "sounds.json"), tools::RecipeFileError);
    EXPECT_THROW(tools::ParseSoundRecipes(json{{"sounds", json::object()}}), tools::RecipeFileError);
}

TEST(SoundRecipeParser, EffectDefaultsAndPath) {
    auto clips = tools::ParseSoundRecipes(Book("sys_tick", Effect()));
    ASSERT_EQ(clips.size(), 1u);
    const tools::SoundClip& clip = clips[0];
    EXPECT_EQ(clip.RelativePath(), "Sound/SFX/sys_tick.wav");
    EXPECT_EQ(clip.channels, 1);
    EXPECT_FALSE(clip.loop);
    ASSERT_EQ(clip.voices.size(), 1u);
    // A single frequency is stored as a sweep whose two ends are equal.
    EXPECT_EQ(clip.voices[0].frequency.from, 440.0);
    EXPECT_EQ(clip.voices[0].frequency.to, 440.0);
}

// Two bars of 4/4 at 120 bpm is 4 s. The bass pattern (two beats) repeats four times; the chord's
// three notes each become a voice; "-" lengthens a note and the gate shortens every note.
TEST(SoundRecipeParser, TracksExpandIntoTimedVoices) {
    json clip = json::parse(R"({
        "folder": "BGM", "stereo": true, "loop": true,
        "music": {"bpm": 120, "bars": 2},
        "tracks": [
            {"instrument": {"wave": "saw", "ratio": 0.5}, "step": 0.5, "gate": 0.5, "pattern": "A4 - . x!",
             "accent": 2, "pan": -0.5},
            {"instrument": [{"wave": "sine"}, {"wave": "noise"}], "step": 4, "pattern": "C4+E4+G4 -"}
        ]})");
    // The pattern mixes a note and a hit. The note brings its own pitch, but the hit "x!" needs
    // this one, or the parser rejects the track.
    clip["tracks"][0]["instrument"]["freq"] = 100;
    auto clips = tools::ParseSoundRecipes(Book("bgm_test", clip));
    const tools::SoundClip& parsed = clips[0];
    EXPECT_DOUBLE_EQ(parsed.length, 4.0);
    EXPECT_EQ(parsed.channels, 2);
    // 4 repeats x 2 notes, plus 3 chord notes x 2 layers.
    ASSERT_EQ(parsed.voices.size(), 8u + 6u);
    const tools::Voice& first = parsed.voices[0];
    EXPECT_DOUBLE_EQ(first.start, 0.0);
    // Half a beat at 120 bpm is 0.25 s, so two steps are 0.5 s and the gate leaves 0.25 s.
    EXPECT_DOUBLE_EQ(first.length, 2 * 0.5 * 0.5 * 0.5);  // two steps of half a beat, half gated
    EXPECT_DOUBLE_EQ(first.frequency.from, 220.0);       // A4 times the ratio
    EXPECT_DOUBLE_EQ(first.pan, -0.5);
    const tools::Voice& hit = parsed.voices[1];
    // The hit is on step 3, so it starts at 0.75 s.
    EXPECT_DOUBLE_EQ(hit.start, 3 * 0.5 * 0.5);
    // The ratio of 0.5 halves the note's pitch but not the instrument's own frequency, which a hit
    // uses as it is.
    EXPECT_DOUBLE_EQ(hit.frequency.from, 100.0);
    // The "!" applies the track's accent of 2 to the default gain.
    EXPECT_DOUBLE_EQ(hit.gain, 2.0);
    EXPECT_DOUBLE_EQ(parsed.voices[2].start, 1.0);  // the second repeat
    const tools::Voice& chordNote = parsed.voices[8];
    // Two steps of four beats last 4 s, and the default gate of 0.9 shortens that to 3.6 s.
    EXPECT_DOUBLE_EQ(chordNote.length, 8 * 0.5 * 0.9);  // the whole two bars, default gate
    // Each note and layer draws its own noise.
    EXPECT_NE(parsed.voices[0].seed, parsed.voices[2].seed);
    EXPECT_NE(parsed.voices[8].seed, parsed.voices[9].seed);
}

}  // namespace
