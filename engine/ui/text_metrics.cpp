/*
 * Supplies text measurements and the UTF-8 decoding beneath them. Current picks the backend's
 * metrics or a shared fixed fallback, and Width sums what the chosen implementation's Advances
 * appends. The fixed metrics and CodePointCount both step with NextCodePoint, so they agree on how
 * many characters a string has, broken bytes included.
 */
#include "engine/ui/text_metrics.h"

#include "engine/backend/backend.h"
#include "engine/core/world.h"

#include <numeric>

namespace engine {

float TextMetrics::Width(std::string_view font, std::string_view utf8, float size) {
    // Advances appends, so leftovers from an earlier call would be added to the sum.
    scratch_.clear();
    Advances(font, utf8, size, scratch_);
    return std::accumulate(scratch_.begin(), scratch_.end(), 0.0f);
}

TextMetrics& TextMetrics::Current() {
    static FixedTextMetrics fixed;
    if (World* world = World::Current())
        if (Backend* backend = world->backend())
            if (TextMetrics* metrics = backend->textMetrics()) return *metrics;
    return fixed;
}

void FixedTextMetrics::Advances(std::string_view, std::string_view utf8, float size, std::vector<float>& out) {
    for (size_t i = 0; i < utf8.size();) {
        NextCodePoint(utf8, i);
        out.push_back(size * kAdvance);
    }
}

LineMetrics FixedTextMetrics::Line(std::string_view, float size) { return {size * kLineHeight, size * kAscent}; }

// `i` must be below the string's size. The bytes E0 B8 81 have two continuation bytes: the lead
// gives 0, then 0x38 and 0x01 are shifted in, making U+0E01.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return lead;
    }
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        // Moving on by a single byte guarantees progress and lets decoding pick up again at the
        // next byte.
        ++i;
        return 0xFFFD;
    }
    char32_t cp = lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

size_t CodePointCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); ++count) NextCodePoint(utf8, i);
    return count;
}

}  // namespace engine
