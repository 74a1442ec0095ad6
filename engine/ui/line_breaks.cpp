/*
 * Decides for each code point whether a line may begin there. MarkThaiWords first sets flags at
 * Thai word boundaries; FindLineBreaks then walks neighbouring pairs, where spaces and combining
 * marks have the first say, and punctuation rules can veto the breaks that Thai words or Chinese
 * and Japanese characters offer.
 */
#include "engine/ui/line_breaks.h"

#include "engine/ui/thai_word_breaker.h"
#include "engine/ui/unicode_script.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Chinese and Japanese text, with its own punctuation and full-width forms.
bool BreaksBetweenCharacters(char32_t c) {
    const Script script = ScriptOf(c);
    return script == Script::Han || script == Script::Hiragana || script == Script::Katakana ||
           In(c, 0x3000, 0x303F) || In(c, 0xFF00, 0xFFEF);
}

// Closing punctuation, small kana and the marks that lengthen or repeat the sound before them.
bool MayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U")]},.!?:;%\u2019\u201D\u2025\u2026\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019"
        U"\u301B\u301E\u301F\u303B\u309D\u309E\u30A0\u30FB\u30FC\u30FD\u30FE\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A"
        U"\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64\uFF65\uFF70";
    static constexpr std::u32string_view kSmallKana =
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    // The two ranges hold further small katakana, the phonetic extensions and the half-width
    // forms.
    return kClosing.find(c) != std::u32string_view::npos || kSmallKana.find(c) != std::u32string_view::npos ||
           In(c, 0x31F0, 0x31FF) || In(c, 0xFF67, 0xFF6F);
}

// Opening brackets and quotes, which would be cut off from what they enclose.
bool MayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool HasThai(std::u32string_view word) {
    return std::any_of(word.begin(), word.end(), [](char32_t c) { return In(c, 0x0E00, 0x0E7F); });
}

// Word ends inside each space-free stretch of text that holds Thai (so a Latin name or a number
// inside Thai text is a word of its own too).
void MarkThaiWords(std::u32string_view text, std::vector<bool>& breakBefore) {
    // Kept between calls to reuse its storage, one per thread, so it must be cleared before each
    // word.
    thread_local std::vector<size_t> breaks;
    for (size_t begin = 0; begin < text.size();) {
        if (IsSpace(text[begin])) {
            ++begin;
            continue;
        }
        size_t end = begin;
        while (end < text.size() && !IsSpace(text[end])) ++end;
        const std::u32string_view word = text.substr(begin, end - begin);
        if (HasThai(word)) {
            breaks.clear();
            ThaiWordBreaker::Shared().FindBreaks(word, breaks);
            // The breaker counts from the start of the stretch: a break at 3 in a stretch that
            // begins at 5 sets flag 8.
            for (size_t at : breaks) breakBefore[begin + at] = true;
        }
        begin = end;
    }
}

}  // namespace

bool ContinuesCharacter(char32_t c) { return ScriptOf(c) == Script::Inherited; }

void FindLineBreaks(std::u32string_view text, std::vector<bool>& breakBefore) {
    breakBefore.assign(text.size(), false);
    // Must run before the loop, which reads these flags as proposals and may clear them.
    MarkThaiWords(text, breakBefore);
    // Starts at 1, so the first flag stays false. For two Han characters and an ideographic full
    // stop the flags come out false, true, false.
    for (size_t i = 1; i < text.size(); ++i) {
        const char32_t before = text[i - 1], c = text[i];
        // Clears a Thai break too: a space stays with the line before it, and a mark with its
        // character.
        if (IsSpace(c) || ContinuesCharacter(c)) {
            breakBefore[i] = false;
        } else if (IsSpace(before)) {
            // After a space a break is allowed whatever follows, closing punctuation included.
            breakBefore[i] = true;
        } else {
            const bool between = breakBefore[i] || BreaksBetweenCharacters(before) || BreaksBetweenCharacters(c);
            // Both sides are checked: `c` must be fit to start a line and `before` fit to end one.
            breakBefore[i] = between && !MayNotStartLine(c) && !MayNotEndLine(before);
        }
    }
}

}  // namespace engine
