// tools/synth/note_pattern.h: the step notation of music tracks.
//
// Tokens are separated by spaces; each takes one step. "C4", "F#3", "Bb2" play a note, "C4+E4+G4" a
// chord, "x" an unpitched hit, "." a rest and "-" holds the previous note one more step. A trailing
// "!" accents a note. "|" marks bars for the reader and takes no step.
#pragma once

#include <string_view>
#include <vector>

namespace tools {

struct PatternNote {
    int step = 0;
    int steps = 1;
    std::vector<double> frequencies;  // empty for an unpitched hit
    bool accent = false;
};

struct NotePattern {
    int steps = 0;
    std::vector<PatternNote> notes;
};

// Throws std::invalid_argument naming the token at fault.
NotePattern ParseNotePattern(std::string_view text, int transpose = 0);

// Frequency of a note name such as "A4" (440 Hz) or "C#3", moved by `transpose` semitones.
double NoteFrequency(std::string_view name, int transpose = 0);

}  // namespace tools
