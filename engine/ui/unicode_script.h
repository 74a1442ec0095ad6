// The writing system of a code point, as far as the game's sixteen languages need it: the
// desktop draws each script with a face of its own, and lines break differently in Thai,
// Chinese and Japanese than in the scripts that put spaces between words.
#pragma once

namespace engine {

// Common: spaces, digits, punctuation and symbols, which take the script of the letters around
// them. Inherited: combining marks (accents, Thai vowel signs and tone marks above and below,
// Devanagari vowel signs and virama) and joiners, which belong to the letter before them.
enum class Script { Common, Inherited, Latin, Greek, Cyrillic, Thai, Devanagari, Hangul, Hiragana, Katakana, Han };

Script ScriptOf(char32_t c);

// The ISO 15924 tag HarfBuzz shapes with ("Latn", "Thai", "Hani"...); "Zyyy" for the neutral ones.
const char* ScriptTag(Script script);

}  // namespace engine
