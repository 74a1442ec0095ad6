/*
 * Turns the text of a music track into timed notes with frequencies. ParseNotePattern walks the
 * tokens once, counting steps as it goes, and hands each pitched token to SplitOn and then
 * NoteFrequency, one call per chord part. Any faulty token throws std::invalid_argument, so a
 * caller gets a whole pattern or none. For example "C4 - . x" gives four steps and two notes: C4
 * at step 0 lasting two steps, and a hit at step 3.
 */
#include "tools/synth/note_pattern.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tools {

namespace {

// Semitones above C within one octave. Lower-case letters also give -1, which NoteFrequency
// refuses.
int SemitoneOf(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// Empty parts are kept, so "C4+" gives "C4" and "", and NoteFrequency then refuses the empty one.
// The loop runs while begin equals the size to catch that last part.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

}  // namespace

double NoteFrequency(std::string_view name, int transpose) {
    auto bad = [&] { return std::invalid_argument("\"" + std::string(name) + "\" is not a note (like C4, F#3, Bb2)"); };
    if (name.size() < 2) {
        throw bad();
    }
    int semitone = SemitoneOf(name[0]);
    if (semitone < 0) {
        throw bad();
    }
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // Exactly one octave digit must be left. The length test comes first, so "C#" is refused
    // before name[at] could read past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        throw bad();
    }
    int octave = name[at] - '0';
    // MIDI numbering, where A4 is (4 + 1) * 12 + 9 = 69 and gives 440 Hz. C4 is 60, nine semitones
    // lower, about 261.6 Hz.
    int midi = (octave + 1) * 12 + semitone + transpose;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

NotePattern ParseNotePattern(std::string_view text, int transpose) {
    NotePattern pattern;
    bool previousSounds = false;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\n' || text[at] == '\t') {
            ++at;
            continue;
        }
        size_t end = text.find_first_of(" \n\t", at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view token = text.substr(at, end - at);
        at = end;
        if (token == "|") {
            continue;
        }
        if (token == ".") {
            // A rest ends the note, so a "-" after it is an error. A bar mark leaves this flag
            // alone, so a note can be held across it.
            previousSounds = false;
        } else if (token == "-") {
            if (!previousSounds) {
                throw std::invalid_argument("\"-\" at step " + std::to_string(pattern.steps) +
                                            " holds nothing (it must follow a note)");
            }
            ++pattern.notes.back().steps;
        } else {
            PatternNote note;
            note.step = pattern.steps;
            // The accent is taken off before the name is read. A lone "!" leaves an empty token,
            // which fails as a note.
            if (token.back() == '!') {
                note.accent = true;
                token.remove_suffix(1);
            }
            if (token != "x") {
                for (std::string_view part : SplitOn(token, '+')) {
                    note.frequencies.push_back(NoteFrequency(part, transpose));
                }
            }
            pattern.notes.push_back(note);
            previousSounds = true;
        }
        ++pattern.steps;
    }
    if (pattern.steps == 0) {
        throw std::invalid_argument("the pattern has no steps");
    }
    return pattern;
}

}  // namespace tools
