/*
 * Sorts a code point into a writing system by testing fixed ranges from top to bottom, then maps
 * that result to a four-letter tag for the shaper. The first matching range wins, so the general
 * combining marks are tested ahead of the letters, and whatever no range claims ends up as Common.
 * Neither function keeps state.
 */
#include "engine/ui/unicode_script.h"

namespace engine {

namespace {
bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }
}  // namespace

Script ScriptOf(char32_t c) {
    if (In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
        In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) || c == 0x200C || c == 0x200D)
        return Script::Inherited;
    const bool latinLetter = In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, 0x00C0, 0x024F) || In(c, 0x1E00, 0x1EFF) ||
                             c == 0x00AA || c == 0x00BA;
    if (latinLetter && c != 0x00D7 && c != 0x00F7) return Script::Latin;  // not the signs × and ÷
    if (In(c, 0x0370, 0x03FF)) return Script::Greek;
    if (In(c, 0x0400, 0x052F) || In(c, 0x1C80, 0x1C8F)) return Script::Cyrillic;
    // Marks share the block with the letters, so they are picked out first: U+0E01 gives Thai,
    // while U+0E31 gives Inherited and stays with its consonant.
    if (In(c, 0x0E00, 0x0E7F)) {
        if (c == 0x0E31 || In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E)) return Script::Inherited;
        return Script::Thai;
    }
    if (In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF) || In(c, 0x1CD0, 0x1CFF)) {
        // The same split as in Thai: the letter U+0915 gives Devanagari, the vowel sign U+093F
        // after it gives Inherited.
        if (In(c, 0x0900, 0x0903) || In(c, 0x093A, 0x094F) || In(c, 0x0951, 0x0957) || In(c, 0x0962, 0x0963))
            return Script::Inherited;
        return Script::Devanagari;
    }
    if (In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF))
        return Script::Hangul;
    if (In(c, 0x3040, 0x309F)) return Script::Hiragana;
    if (In(c, 0x30A0, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF66, 0xFF9F)) return Script::Katakana;
    if (In(c, 0x2E80, 0x2FDF) || In(c, 0x3005, 0x3007) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) ||
        In(c, 0xF900, 0xFAFF) || In(c, 0x20000, 0x2FFFF))
        return Script::Han;
    return Script::Common;
}

const char* ScriptTag(Script script) {
    // There is no default label, so a compiler that checks switches can point out a newly added
    // script.
    switch (script) {
        case Script::Latin: return "Latn";
        case Script::Greek: return "Grek";
        case Script::Cyrillic: return "Cyrl";
        case Script::Thai: return "Thai";
        case Script::Devanagari: return "Deva";
        case Script::Hangul: return "Hang";
        case Script::Hiragana: return "Hira";
        case Script::Katakana: return "Kana";
        case Script::Han: return "Hani";
        case Script::Common:
        case Script::Inherited: break;
    }
    return "Zyyy";
}

}  // namespace engine
