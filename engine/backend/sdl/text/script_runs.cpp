/*
 * Works in four passes over a line: decode code points with their byte ranges, settle a script for
 * neutral characters, choose a face, then merge neighbours that agree on both. The runs cover the
 * text in order without gaps, so callers can cut it by byte offsets or walk it alongside their own
 * code points. Empty text gives no runs.
 */
#include "engine/backend/sdl/text/script_runs.h"

#include "engine/ui/text_metrics.h"
#include "engine/ui/unicode_script.h"

#include <cstring>

namespace engine {

namespace {

FontFace FaceForScript(Script script) {
    switch (script) {
        case Script::Thai: return FontFace::Thai;
        case Script::Devanagari: return FontFace::Devanagari;
        case Script::Hangul:
        case Script::Hiragana:
        case Script::Katakana:
        case Script::Han: return FontFace::Cjk;
        default: return FontFace::Sans;
    }
}

bool IsStrong(Script script) { return script != Script::Common && script != Script::Inherited; }

struct Char {
    size_t begin, end;
    char32_t code;
    Script own;                      // the code point's own script
    Script script = Script::Common;  // resolved: neutral ones take their neighbours'
    FontFace face = FontFace::Sans;
};

}  // namespace

std::vector<ScriptRun> SplitScriptRuns(std::string_view utf8, const FaceCoverage& coverage) {
    std::vector<Char> chars;
    for (size_t pos = 0; pos < utf8.size();) {
        Char c;
        c.begin = pos;
        c.code = NextCodePoint(utf8, pos);
        c.end = pos;
        c.own = ScriptOf(c.code);
        chars.push_back(c);
    }

    // Neutral characters take the script around them: the one before, else the first one after.
    Script current = Script::Common;
    // Finds the first real script so that leading neutrals can use it: in "12 ab" the digits and
    // the space become Latin.
    for (const Char& c : chars)
        if (IsStrong(c.own)) {
            current = c.own;
            break;
        }
    for (Char& c : chars) {
        if (IsStrong(c.own)) current = c.own;
        c.script = current;
    }

    for (size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        // A mark follows its base even when the base went to a fallback face; a mark with nothing
        // before it is placed like other characters.
        if (c.own == Script::Inherited && i > 0) {
            c.face = chars[i - 1].face;
            continue;
        }
        c.face = FaceForScript(c.script);
        if (c.code < 0x20 || coverage(c.face, c.code)) continue;
        // Faces are tried in enum order; if none has the character, the script's face stays and
        // the run is still produced.
        for (int f = 0; f < static_cast<int>(FontFace::Count); ++f)
            if (coverage(static_cast<FontFace>(f), c.code)) {
                c.face = static_cast<FontFace>(f);
                break;
            }
    }

    std::vector<ScriptRun> runs;
    for (const Char& c : chars) {
        const char* tag = ScriptTag(c.script);
        // A fallback character cuts the run, as its face differs even where the script is the
        // same.
        if (!runs.empty() && runs.back().face == c.face && !std::strcmp(runs.back().script, tag)) {
            runs.back().end = c.end;
            continue;
        }
        runs.push_back({c.begin, c.end, c.face, tag});
    }
    return runs;
}

}  // namespace engine
