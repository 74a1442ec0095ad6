#include "engine/backend/sdl/text/script_runs.h"

#include "engine/ui/text_metrics.h"

#include <cstring>

namespace engine {

namespace {

enum class Kind { Strong, Common, Inherited };

struct Classified {
    Kind kind = Kind::Common;
    const char* script = "Zyyy";
};

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

Classified Classify(char32_t c) {
    if (In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
        In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) || c == 0x200C || c == 0x200D)
        return {Kind::Inherited, nullptr};
    const bool latinLetter = In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, 0x00C0, 0x024F) || In(c, 0x1E00, 0x1EFF) ||
                             c == 0x00AA || c == 0x00BA;
    if (latinLetter && c != 0x00D7 && c != 0x00F7) return {Kind::Strong, "Latn"};  // not the signs × and ÷
    if (In(c, 0x0370, 0x03FF)) return {Kind::Strong, "Grek"};
    if (In(c, 0x0400, 0x052F) || In(c, 0x1C80, 0x1C8F)) return {Kind::Strong, "Cyrl"};
    if (In(c, 0x0E00, 0x0E7F)) {
        // Thai vowel signs and tone marks above and below combine with their consonant.
        if (c == 0x0E31 || In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E)) return {Kind::Inherited, nullptr};
        return {Kind::Strong, "Thai"};
    }
    if (In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF) || In(c, 0x1CD0, 0x1CFF)) {
        if (In(c, 0x0900, 0x0903) || In(c, 0x093A, 0x094F) || In(c, 0x0951, 0x0957) || In(c, 0x0962, 0x0963))
            return {Kind::Inherited, nullptr};
        return {Kind::Strong, "Deva"};
    }
    if (In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF))
        return {Kind::Strong, "Hang"};
    if (In(c, 0x3040, 0x309F)) return {Kind::Strong, "Hira"};
    if (In(c, 0x30A0, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF66, 0xFF9F)) return {Kind::Strong, "Kana"};
    if (In(c, 0x2E80, 0x2FDF) || In(c, 0x3005, 0x3007) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) ||
        In(c, 0xF900, 0xFAFF) || In(c, 0x20000, 0x2FFFF))
        return {Kind::Strong, "Hani"};
    return {Kind::Common, "Zyyy"};
}

FontFace FaceForScript(const char* script) {
    if (!std::strcmp(script, "Thai")) return FontFace::Thai;
    if (!std::strcmp(script, "Deva")) return FontFace::Devanagari;
    if (!std::strcmp(script, "Hang") || !std::strcmp(script, "Hira") || !std::strcmp(script, "Kana") ||
        !std::strcmp(script, "Hani"))
        return FontFace::Cjk;
    return FontFace::Sans;
}

struct Char {
    size_t begin, end;
    char32_t code;
    Classified cls;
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
        c.cls = Classify(c.code);
        chars.push_back(c);
    }

    // Neutral characters take the script around them: the one before, else the first one after.
    const char* firstStrong = "Zyyy";
    for (const Char& c : chars)
        if (c.cls.kind == Kind::Strong) {
            firstStrong = c.cls.script;
            break;
        }
    const char* current = firstStrong;
    for (Char& c : chars) {
        if (c.cls.kind == Kind::Strong) current = c.cls.script;
        else c.cls.script = current;
    }

    for (size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        if (c.cls.kind == Kind::Inherited && i > 0) {
            c.face = chars[i - 1].face;
            continue;
        }
        c.face = FaceForScript(c.cls.script);
        if (c.code < 0x20 || coverage(c.face, c.code)) continue;
        for (int f = 0; f < static_cast<int>(FontFace::Count); ++f)
            if (coverage(static_cast<FontFace>(f), c.code)) {
                c.face = static_cast<FontFace>(f);
                break;
            }
    }

    std::vector<ScriptRun> runs;
    for (const Char& c : chars) {
        if (!runs.empty() && runs.back().face == c.face && !std::strcmp(runs.back().script, c.cls.script)) {
            runs.back().end = c.end;
            continue;
        }
        runs.push_back({c.begin, c.end, c.face, c.cls.script});
    }
    return runs;
}

}  // namespace engine
