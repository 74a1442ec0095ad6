/*
 * Turns the recipe JSON into SoundClips whose voices are ready to render. ParseClip settles name,
 * channels, tempo and length first, because voices and tracks are checked against them. Effect
 * voices then map one to one through ParseEffectVoice, while AppendTrack multiplies a note pattern
 * by its instruments and repeats; both build on ParseTone. The first fault throws and ends the
 * whole load, so no partial list is returned. Each reader is finished once its last key is read,
 * which makes unknown keys an error.
 */
#include "tools/synth/sound_recipe_parser.h"

#include "tools/synth/note_pattern.h"
#include "tools/synth/recipe/plain_name.h"
#include "tools/synth/recipe/recipe_file.h"
#include "tools/synth/recipe/recipe_reader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tools {

namespace {

constexpr double kMaxFrequency = 20000.0;
constexpr double kMaxClipSeconds = 60.0;
constexpr NumberRange kSeconds{0.0, kMaxClipSeconds};
// The same limit as kSeconds, but zero is refused, since a clip or voice must last some time.
constexpr NumberRange kPositiveSeconds{0.0, kMaxClipSeconds, true};
constexpr NumberRange kFrequency{0.0, kMaxFrequency, true};
constexpr NumberRange kGain{0.0, 4.0, true};

// Passing an earlier result as `hash` continues it, so two texts hash as if they were joined.
std::uint32_t Fnv1a(std::string_view text, std::uint32_t hash = 2166136261u) {
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// Noise seeds derive from the clip's name and the voice's place, so adding a clip changes no other.
std::uint32_t SeedFor(const std::string& clip, const std::string& place) {
    // The lowest bit is set, so a derived seed is odd and never zero.
    return Fnv1a(place, Fnv1a(clip)) | 1u;
}

Waveform ParseWave(const RecipeReader& reader) {
    std::string wave = reader.String("wave");
    if (wave == "sine") return Waveform::Sine;
    if (wave == "square") return Waveform::Square;
    if (wave == "saw") return Waveform::Saw;
    if (wave == "triangle") return Waveform::Triangle;
    if (wave == "noise") return Waveform::Noise;
    // Fail() never returns, so no value is needed after it.
    reader.Fail("wave", "unknown wave \"" + wave + "\" (expected sine, square, saw, triangle or noise)");
}

// A number, or [from, to] for a sweep.
Sweep ParseSweep(const RecipeReader& reader, const std::string& key, NumberRange range) {
    const nlohmann::json& value = reader.Raw(key);
    auto checked = [&](const nlohmann::json& number) {
        if (!number.is_number()) {
            reader.Fail(key, "expected a number or [from, to], got " + value.dump());
        }
        double v = number.get<double>();
        // The lower bound is exclusive here whatever minExclusive says. Sweep::At divides by
        // `from` and needs a ratio above zero, so even a range written as {0.0, 16.0} refuses 0.
        if (!std::isfinite(v) || v <= range.min || v > range.max) {
            std::ostringstream problem;
            problem << number.dump() << " is out of range (above " << range.min << " to " << range.max << ")";
            reader.Fail(key, problem.str());
        }
        return v;
    };
    if (value.is_array()) {
        if (value.size() != 2) {
            reader.Fail(key, "a sweep is [from, to]");
        }
        return {checked(value[0]), checked(value[1])};
    }
    // A single number becomes a sweep with equal ends, which Sweep::At returns unchanged.
    double v = checked(value);
    return {v, v};
}

Filter ParseFilter(const RecipeReader& reader, const std::string& key) {
    // The short form, a number or [from, to], means one pole. The object form names the cutoff and
    // may ask for up to four poles.
    if (!reader.Raw(key).is_object()) {
        return {ParseSweep(reader, key, kFrequency), 1};
    }
    RecipeReader filter = reader.Object(key);
    Filter parsed{ParseSweep(filter, "cutoff", kFrequency), filter.Integer("poles", 1, 1, 4)};
    filter.Finish();
    return parsed;
}

Envelope ParseEnvelope(const RecipeReader& reader) {
    Envelope envelope;
    if (!reader.Has("envelope")) {
        return envelope;
    }
    RecipeReader env = reader.Object("envelope");
    // Each missing key keeps the struct's default, so an envelope may set only its release.
    envelope.attack = env.Number("attack", envelope.attack, {0.0, 10.0});
    envelope.decay = env.Number("decay", envelope.decay, {0.0, 10.0});
    envelope.sustain = env.Number("sustain", envelope.sustain, {0.0, 1.0});
    envelope.release = env.Number("release", envelope.release, {0.0, 10.0});
    env.Finish();
    return envelope;
}

// The keys that a sound effect voice and a track instrument share: everything but pitch and timing.
Voice ParseTone(const RecipeReader& reader, const SoundClip& clip, const std::string& place) {
    Voice voice;
    voice.wave = ParseWave(reader);
    voice.envelope = ParseEnvelope(reader);
    voice.gain = reader.Number("gain", 1.0, kGain);
    if (reader.Has("pan")) {
        // Relies on clip.channels being set already, as ParseClip does before it reads voices or
        // tracks.
        if (clip.channels == 1) {
            reader.Fail("pan", "a mono clip cannot pan (set \"stereo\": true)");
        }
        voice.pan = reader.Number("pan", {-1.0, 1.0});
    }
    if (reader.Has("duty")) {
        // Refused rather than ignored, so a recipe cannot carry a setting that has no effect.
        if (voice.wave != Waveform::Square) {
            reader.Fail("duty", "only a square wave has a duty cycle");
        }
        voice.duty = reader.Number("duty", {0.05, 0.95});
    }
    voice.drive = reader.Number("drive", 0.0, {0.0, 20.0});
    if (reader.Has("lowpass")) {
        voice.lowpass = ParseFilter(reader, "lowpass");
    }
    if (reader.Has("highpass")) {
        voice.highpass = ParseFilter(reader, "highpass");
    }
    if (reader.Has("vibrato")) {
        RecipeReader vibrato = reader.Object("vibrato");
        // Once vibrato is present, both rate and depth are required and must be above zero.
        voice.vibrato.rate = vibrato.Number("rate", {0.0, 40.0, true});
        voice.vibrato.depth = vibrato.Number("depth", {0.0, 12.0, true});
        vibrato.Finish();
    }
    // A seed in the recipe wins. Otherwise the seed comes from names and positions, so moving a
    // voice within the list changes its noise.
    voice.seed = reader.Has("seed") ? static_cast<std::uint32_t>(reader.Integer("seed", 1, 1 << 30))
                                    : SeedFor(clip.name, place);
    return voice;
}

Voice ParseEffectVoice(const RecipeReader& reader, const SoundClip& clip, size_t index) {
    // ParseTone leaves the reader unfinished, because pitch and timing are still to be read from
    // the same object.
    Voice voice = ParseTone(reader, clip, "voices[" + std::to_string(index) + "]");
    if (voice.wave == Waveform::Noise) {
        if (reader.Has("freq")) {
            // Without this test, Finish() would only say "unknown key".
            reader.Fail("freq", "noise has no pitch");
        }
    } else {
        voice.frequency = ParseSweep(reader, "freq", kFrequency);
    }
    voice.start = reader.Number("start", 0.0, kSeconds);
    // Only the start is held inside the clip; start plus length may run past the end.
    if (voice.start >= clip.length) {
        reader.Fail("start", "starts after the clip's end");
    }
    voice.length = reader.Number("length", kPositiveSeconds);
    reader.Finish();
    return voice;
}

// Converts between beats and seconds. At 120 bpm a beat lasts 0.5 s, so 4 bars of 4 beats are 16
// beats, or 8 s.
struct Tempo {
    double bpm = 120.0;
    int bars = 1;
    int beatsPerBar = 4;

    double BeatSeconds() const { return 60.0 / bpm; }
    double Beats() const { return static_cast<double>(bars) * beatsPerBar; }
    double Seconds() const { return Beats() * BeatSeconds(); }
};

Tempo ParseTempo(const RecipeReader& clipReader) {
    RecipeReader music = clipReader.Object("music");
    Tempo tempo;
    tempo.bpm = music.Number("bpm", {30.0, 300.0});
    tempo.bars = music.Integer("bars", 1, 64);
    // The 4 is the fallback, and 1 to 16 is the range.
    tempo.beatsPerBar = music.Integer("beatsPerBar", 4, 1, 16);
    music.Finish();
    return tempo;
}

std::string PatternText(const RecipeReader& track) {
    const nlohmann::json& value = track.Raw("pattern");
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (!value.is_array() || value.empty()) {
        track.Fail("pattern", "expected a string or an array of strings");
    }
    std::string joined;
    for (const auto& part : value) {
        if (!part.is_string()) {
            track.Fail("pattern", "expected a string or an array of strings");
        }
        // The added space keeps the last token of one string apart from the first of the next:
        // ["C4", "D4"] becomes "C4 D4 ", not "C4D4".
        joined += part.get<std::string>() + " ";
    }
    return joined;
}

// An instrument voice plays each note of a track: its pitch is the note's times `ratio`, bent over the
// note by `bend`; an unpitched hit ("x") plays the instrument's own `freq`.
struct Instrument {
    // The template copied for each note; AppendTrack then sets its timing, and its pitch unless it
    // is noise.
    Voice tone;
    double ratio = 1.0;
    // Factors on the pitch, so {1, 1} holds it steady and {1, 0.5} takes a 440 Hz note down to
    // 220.
    Sweep bend{1.0, 1.0};
    std::optional<Sweep> hitFrequency;
    bool fixedSeed = false;  // every note plays the same noise, like a sampled drum
};

Instrument ParseInstrument(const RecipeReader& reader, const SoundClip& clip, const std::string& place) {
    Instrument instrument;
    instrument.tone = ParseTone(reader, clip, place);
    // ParseTone has already read the value; this only remembers that the recipe chose it, so
    // AppendTrack will not replace it per note.
    instrument.fixedSeed = reader.Has("seed");
    instrument.ratio = reader.Number("ratio", 1.0, {0.0, 16.0, true});
    if (reader.Has("bend")) {
        instrument.bend = ParseSweep(reader, "bend", {0.0, 16.0});
    }
    if (reader.Has("freq")) {
        instrument.hitFrequency = ParseSweep(reader, "freq", kFrequency);
    }
    reader.Finish();
    return instrument;
}

// Adds one voice for each combination of repeat, note, chord pitch and instrument. A three-note
// chord on two instruments, repeated four times, gives 24 voices. The clip's name and channels
// must be set before the call.
void AppendTrack(const RecipeReader& track, size_t trackIndex, const Tempo& tempo, SoundClip& clip) {
    std::vector<Instrument> instruments;
    // Kept so that a fault found while placing notes can still name the instrument.
    std::vector<std::string> instrumentPaths;
    const nlohmann::json& instrumentValue = track.Raw("instrument");
    std::string trackPlace = "tracks[" + std::to_string(trackIndex) + "]";
    if (instrumentValue.is_array()) {
        // A lone instrument is an object and a layered one an array; Objects() refuses an empty
        // array.
        auto readers = track.Objects("instrument");
        for (size_t i = 0; i < readers.size(); ++i) {
            instrumentPaths.push_back(track.PathOf("instrument", i));
            instruments.push_back(ParseInstrument(readers[i], clip, instrumentPaths.back()));
        }
    } else {
        instrumentPaths.push_back(track.PathOf("instrument"));
        instruments.push_back(ParseInstrument(track.Object("instrument"), clip, instrumentPaths.back()));
    }
    double stepBeats = track.Number("step", {1.0 / 16.0, 16.0});
    double gate = track.Number("gate", 0.9, {0.05, 1.0});
    double trackGain = track.Number("gain", 1.0, kGain);
    double accentGain = track.Number("accent", 1.6, {1.0, 4.0});
    int transpose = track.Integer("transpose", 0, -48, 48);
    double trackPan = 0.0;
    if (track.Has("pan")) {
        if (clip.channels == 1) {
            track.Fail("pan", "a mono clip cannot pan (set \"stereo\": true)");
        }
        trackPan = track.Number("pan", {-1.0, 1.0});
    }
    NotePattern pattern;
    // Pattern faults arrive as std::invalid_argument and leave as RecipeError with the track's
    // key. Errors from PatternText are RecipeErrors already and pass through.
    try {
        pattern = ParseNotePattern(PatternText(track), transpose);
    } catch (const std::invalid_argument& error) {
        track.Fail("pattern", error.what());
    }
    double patternBeats = pattern.steps * stepBeats;
    double repeats = tempo.Beats() / patternBeats;
    // The pattern must fill the music exactly. Eight steps of 0.5 beats make 4 beats and fit 16
    // beats four times; six such steps make 3 beats and fit 5.33 times, which is refused. The
    // tolerance absorbs rounding in steps such as 1/3.
    if (std::abs(repeats - std::round(repeats)) > 1e-9 || std::round(repeats) < 1.0) {
        std::ostringstream problem;
        problem << pattern.steps << " steps of " << stepBeats << " beats do not fit the music's " << tempo.Beats()
                << " beats a whole number of times";
        track.Fail("pattern", problem.str());
    }
    // All of the track's keys have been read here; the faults below concern single notes.
    track.Finish();

    int noteCount = 0;
    for (int repeat = 0; repeat < static_cast<int>(std::round(repeats)); ++repeat) {
        for (const PatternNote& note : pattern.notes) {
            double startBeat = repeat * patternBeats + note.step * stepBeats;
            std::vector<double> pitches = note.frequencies;
            if (pitches.empty()) {
                // Zero stands for an unpitched hit and makes the loop below run once.
                // NoteFrequency's results are above zero, so the two cannot be confused.
                pitches.push_back(0.0);
            }
            for (double pitch : pitches) {
                for (size_t i = 0; i < instruments.size(); ++i) {
                    const Instrument& instrument = instruments[i];
                    Voice voice = instrument.tone;
                    // Noise has no pitch to set, so "x" works on it without a freq.
                    if (voice.wave != Waveform::Noise) {
                        if (pitch > 0.0) {
                            voice.frequency = instrument.bend.Scaled(pitch * instrument.ratio);
                        } else if (instrument.hitFrequency) {
                            voice.frequency = *instrument.hitFrequency;
                        } else {
                            track.FailAt(instrumentPaths[i], "the pattern plays \"x\", which needs the instrument's freq");
                        }
                        // The recipe's numbers were checked one by one, but their product was not:
                        // B8 is about 7902 Hz, and a ratio of 4 takes it to about 31609.
                        if (voice.frequency.from > kMaxFrequency || voice.frequency.to > kMaxFrequency) {
                            track.Fail("pattern", "a note goes above " + std::to_string(kMaxFrequency) + " Hz");
                        }
                    }
                    voice.start = startBeat * tempo.BeatSeconds();
                    // The gate shortens the sounding part, and the envelope's release follows it.
                    // One beat at 120 bpm with a gate of 0.9 sounds for 0.45 s; held for two
                    // steps, it sounds for 0.9 s.
                    voice.length = note.steps * stepBeats * tempo.BeatSeconds() * gate;
                    voice.gain *= trackGain * (note.accent ? accentGain : 1.0);
                    // The track's pan shifts the instrument's: 0.8 plus 0.5 is held at 1.
                    voice.pan = std::clamp(voice.pan + trackPan, -1.0, 1.0);
                    if (!instrument.fixedSeed) {
                        // A place such as "tracks[0]/1/5" gives each note and instrument noise of
                        // its own. The pitches of one chord share the count, and so the seed.
                        voice.seed = SeedFor(clip.name, trackPlace + "/" + std::to_string(i) + "/" + std::to_string(noteCount));
                    }
                    clip.voices.push_back(voice);
                }
            }
            // Runs on across repeats, so a repeated bar does not replay the same noise.
            ++noteCount;
        }
    }
}

SoundClip ParseClip(const std::string& name, const nlohmann::json& value) {
    RecipeReader reader(value, "clip", name);
    if (!IsPlainName(name) || name == "none") {
        throw RecipeError("clip", name, "clips", "a clip name holds only letters, digits and underscores, and is not \"none\"");
    }
    SoundClip clip;
    clip.name = name;
    // Read and dropped, so that Finish() accepts a description in the recipe.
    reader.String("about", "");
    std::string folder = reader.String("folder");
    if (folder == "BGM") {
        clip.folder = ClipFolder::BGM;
    } else if (folder == "SFX") {
        clip.folder = ClipFolder::SFX;
    } else {
        reader.Fail("folder", "unknown folder \"" + folder + "\" (expected BGM or SFX)");
    }
    clip.channels = reader.Bool("stereo", false) ? 2 : 1;
    clip.loop = reader.Bool("loop", false);
    clip.peak = reader.Number("peak", clip.peak, {0.05, 1.0});

    std::optional<Tempo> tempo;
    if (reader.Has("music")) {
        tempo = ParseTempo(reader);
    }
    if (reader.Has("length")) {
        // The loop point must fall on the last beat of the music, so a separate length is refused
        // even if it would match.
        if (clip.loop && tempo) {
            reader.Fail("length", "a looped clip with music takes its length from the music");
        }
        clip.length = reader.Number("length", kPositiveSeconds);
        // A clip that does not loop may outlast its music but not cut it short. The small slack
        // forgives rounding in a length typed by hand.
        if (tempo && clip.length + 1e-9 < tempo->Seconds()) {
            reader.Fail("length", "is shorter than the music's " + std::to_string(tempo->Seconds()) + " s");
        }
    } else if (tempo) {
        clip.length = tempo->Seconds();
        // This length is computed, so no reader range has checked it: 64 bars of 16 beats at 30
        // bpm would last 2048 s.
        if (clip.length > kMaxClipSeconds) {
            reader.Fail("music", "the music lasts longer than " + std::to_string(kMaxClipSeconds) + " s");
        }
    } else {
        reader.Fail("length", "missing (a clip without music needs its length)");
    }

    if (reader.Has("voices")) {
        auto voices = reader.Objects("voices");
        for (size_t i = 0; i < voices.size(); ++i) {
            // The index becomes part of the derived seed and matches the "voices[i]" path in error
            // messages.
            clip.voices.push_back(ParseEffectVoice(voices[i], clip, i));
        }
    }
    if (reader.Has("tracks")) {
        // Also guards the *tempo below, which needs a value.
        if (!tempo) {
            reader.Fail("tracks", "tracks need \"music\" for their tempo");
        }
        auto tracks = reader.Objects("tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            AppendTrack(tracks[i], i, *tempo, clip);
        }
    }
    if (clip.voices.empty()) {
        reader.Fail("voices", "the clip has no voices and no tracks");
    }
    if (reader.Has("echo")) {
        RecipeReader echo = reader.Object("echo");
        Echo parsed;
        // All three keys are required once echo is present, so the defaults in Echo do not apply
        // here.
        parsed.delay = echo.Number("delay", {0.01, 2.0});
        parsed.feedback = echo.Number("feedback", {0.0, 0.95});
        parsed.mix = echo.Number("mix", {0.0, 1.0});
        echo.Finish();
        clip.echo = parsed;
    }
    reader.Finish();
    return clip;
}

}  // namespace

std::vector<SoundClip> ParseSoundRecipes(const nlohmann::json& root) {
    // The tests run in this order because operator[] on a const object needs the key to exist. The
    // size test refuses any other top-level key.
    if (!root.is_object() || !root.contains("clips") || !root["clips"].is_object() || root.size() != 1) {
        throw RecipeFileError("sound recipes: expected {\"clips\": {name: recipe, ...}}");
    }
    std::vector<SoundClip> clips;
    // The JSON library keeps object keys sorted, so clips come out in name order, not in the
    // file's order.
    for (const auto& [name, value] : root["clips"].items()) {
        clips.push_back(ParseClip(name, value));
    }
    return clips;
}

std::vector<SoundClip> LoadSoundRecipes(const std::filesystem::path& path) {
    return ParseSoundRecipes(LoadRecipeFile(path));
}

}  // namespace tools
