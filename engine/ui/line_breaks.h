// Where a line of label text may end, in every script the game's languages use:
// - after spaces: Latin, Cyrillic, Vietnamese, Devanagari and Hangul, whose words stay whole;
// - between the words of Thai, which has no spaces (ThaiWordBreaker finds them);
// - between any two characters of Chinese and Japanese, except before closing punctuation,
//   small kana and the prolonged sound mark, or after opening punctuation.
// Spaces hang at the end of a line, and a line never starts with a combining mark.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

// One flag per code point of `text`: whether a line may begin with it. The first never does
// (a line feed's paragraphs are the caller's).
void FindLineBreaks(std::u32string_view text, std::vector<bool>& breakBefore);

// Whether a code point belongs to the character before it (a combining mark or a joiner), so
// no line may begin with it.
bool ContinuesCharacter(char32_t c);

}  // namespace engine
