/*
 * Converts between UTF-8 text and little-endian UTF-16 bytes, one Unicode scalar value at a time.
 * On the way out NextScalar decodes a value and moves the caller's index, and the value is stored
 * as one unit or a surrogate pair. On the way back units are paired up again and PutUtf8 encodes
 * the result. Malformed input doesn't stop either loop: it becomes U+FFFD and the conversion goes
 * on.
 */
#include "platform/crypto/utf16.h"

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one scalar value at text[i] and advances i; a bad sequence yields U+FFFD and skips the
// longest ill-formed prefix (at least one byte), as the Unicode standard recommends.
char32_t NextScalar(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upward would exceed U+10FFFF, so
    // those leads join stray continuation bytes in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // Below 0x90 the sequence would be an overlong form of a value under U+10000; the 0x8F
        // bound for 0xF4 stops at U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 1; n < length; ++n, ++k) {
        if (k >= text.size()) {
            i = k;
            return kReplacement;
        }
        unsigned char b = byte(k);
        unsigned char lo = n == 1 ? low : 0x80;
        unsigned char hi = n == 1 ? high : 0xBF;
        if (b < lo || b > hi) {
            // The offending byte is left unread because it may start a character of its own: E2 41
            // gives U+FFFD and then 'A'.
            i = k;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    i = k;
    return value;
}

void PutUnit(Bytes& out, char16_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
}  // namespace

Bytes Utf8ToUtf16Le(std::string_view text) {
    Bytes out;
    // An upper bound: one to three input bytes give one unit, four give two.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = NextScalar(text, i);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, whose top ten bits 0x3D and low ten bits 0x200 give the pair
            // D83D DE00.
            c -= 0x10000;
            PutUnit(out, static_cast<char16_t>(0xD800 + (c >> 10)));
            PutUnit(out, static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            PutUnit(out, static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes) {
    // Rounds up so that an odd last byte still counts: 5 bytes make 3 units.
    const std::size_t units = (bytes.size() + 1) / 2;
    auto unitAt = [&](std::size_t k) -> char16_t {
        char16_t low = bytes[2 * k];
        char16_t high = 2 * k + 1 < bytes.size() ? bytes[2 * k + 1] : 0;
        return static_cast<char16_t>(low | (high << 8));
    };
    std::string out;
    out.reserve(units);
    for (std::size_t k = 0; k < units; ++k) {
        char16_t u = unitAt(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            char16_t next = unitAt(k + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                PutUtf8(out, 0x10000 + ((static_cast<char32_t>(u - 0xD800) << 10) | (next - 0xDC00)));
                // The low half is used up too; when no low half follows, only the high one is
                // replaced and the next unit is read afresh.
                ++k;
                continue;
            }
        }
        PutUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    return out;
}

}  // namespace platform
