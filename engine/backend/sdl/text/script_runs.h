// Splits a line of text into runs that one font face can draw and HarfBuzz can shape with one
// script. SDL_ttf does no font fallback, so the desktop's text layer draws each run with a face
// of its own: Latin and Cyrillic with the sans face, Thai and Devanagari with theirs, Hangul,
// Kana and Han with the CJK face.
//
// Spaces, digits and punctuation take the script of the letters before them (or after, at the
// start), and combining marks always stay with their base letter, so a run is never cut inside a
// syllable. A character that the chosen face lacks goes to the first face that has it; the
// symbols face (icons such as a skull) serves only so.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class FontFace { Sans, Thai, Devanagari, Cjk, Symbols, Count };

struct ScriptRun {
    size_t begin = 0;  // byte offsets into the text
    size_t end = 0;
    FontFace face = FontFace::Sans;
    const char* script = "Zyyy";  // ISO 15924 tag for HarfBuzz: "Latn", "Deva", "Hang"...
};

// Whether a face has a glyph for a code point.
using FaceCoverage = std::function<bool(FontFace face, char32_t codePoint)>;

std::vector<ScriptRun> SplitScriptRuns(std::string_view utf8, const FaceCoverage& coverage);

}  // namespace engine
