/*
 * Splits marked-up text into plain text and colour spans in one pass. ParseColorMarkup asks
 * ReadTag at each '[': a tag closes the running span and changes the colour stack, anything else
 * is copied as text. "a[ff0000]b[-]c" gives "abc" with spans 0-1 uncoloured, 1-2 red and 2-3
 * uncoloured.
 */
#include "engine/ui/color_markup.h"

#include <algorithm>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs at least two characters in `s`. "80" reads as 128 / 255, about 0.5; on a bad digit `out`
// stays as it was.
bool ReadHexByte(std::string_view s, float& out) {
    const int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<float>(hi * 16 + lo) / 255.0f;
    return true;
}

enum class Tag { None, Push, Pop };

// Reads a tag at `at` (which holds '['); on success `length` covers it.
Tag ReadTag(std::string_view text, size_t at, size_t& length, Color& color, float enclosingAlpha) {
    if (text.compare(at, 3, "[-]") == 0) {
        length = 3;
        return Tag::Pop;
    }
    for (size_t digits : {size_t{6}, size_t{8}}) {
        // The bracket must stand right after the digits: for six digits at offset 0, at offset 7.
        if (at + digits + 1 >= text.size() || text[at + digits + 1] != ']') continue;
        std::string_view hex = text.substr(at + 1, digits);
        // Alpha starts as the enclosing one, and only an eight-digit tag replaces it.
        Color c{0, 0, 0, enclosingAlpha};
        if (!ReadHexByte(hex.substr(0, 2), c.r) || !ReadHexByte(hex.substr(2, 2), c.g) ||
            !ReadHexByte(hex.substr(4, 2), c.b))
            continue;
        if (digits == 8 && !ReadHexByte(hex.substr(6, 2), c.a)) continue;
        color = c;
        length = digits + 2;
        return Tag::Push;
    }
    return Tag::None;
}

}  // namespace

// Finds the first span that ends after `offset`: with ends 3 and 7, offset 3 falls in the second.
// An offset past the end gets the last span, so there must be at least one; empty text has none.
const MarkupSpan& MarkedText::SpanAt(size_t offset) const {
    auto it = std::upper_bound(spans.begin(), spans.end(), offset,
                               [](size_t o, const MarkupSpan& s) { return o < s.end; });
    return it == spans.end() ? spans.back() : *it;
}

MarkedText ParseColorMarkup(std::string_view text, bool parse) {
    MarkedText out;
    out.plain.reserve(text.size());
    struct Level {
        bool hasColor;
        Color color;
    };
    std::vector<Level> stack;
    const auto current = [&] { return stack.empty() ? Level{false, Color::white()} : stack.back(); };
    size_t spanStart = 0;
    // Ends the span at the current length of the plain text. Adjacent tags add no text between
    // them, so no empty span is stored.
    const auto closeSpan = [&] {
        if (out.plain.size() > spanStart) {
            const Level level = current();
            out.spans.push_back({spanStart, out.plain.size(), level.hasColor, level.color});
        }
        spanStart = out.plain.size();
    };
    for (size_t i = 0; i < text.size();) {
        if (parse && text[i] == '[') {
            size_t length = 0;
            Color color;
            const Tag tag = ReadTag(text, i, length, color, current().color.a);
            if (tag != Tag::None) {
                // Must come before the stack changes, since closeSpan takes the colour of the
                // finished text from its top. A "[-]" with nothing to close is still dropped from
                // the text.
                closeSpan();
                if (tag == Tag::Push)
                    stack.push_back({true, color});
                else if (!stack.empty())
                    stack.pop_back();
                i += length;
                continue;
            }
        }
        out.plain.push_back(text[i++]);
    }
    closeSpan();
    return out;
}

std::string StripColorMarkup(std::string_view text) { return ParseColorMarkup(text).plain; }

}  // namespace engine
