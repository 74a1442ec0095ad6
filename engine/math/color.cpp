/*
 * Converts colours to and from text, with Color32 as the 8-bit step for hex in both directions.
 * ToHex quantises each channel through ToByte; FromHex gathers bytes and lets Color32's implicit
 * conversion divide them back to 0..1.
 */
#include "engine/math/color.h"

#include "engine/math/fixed_format.h"
#include "engine/math/mathf.h"

#include <ostream>

namespace engine {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The clamp must come before the cast, because converting a float outside the byte range is
// undefined. 0.5 gives 127.5, which rounds to the even 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

void AppendHexByte(std::string& text, std::uint8_t value) {
    constexpr char digits[] = "0123456789ABCDEF";
    text += digits[value >> 4];
    text += digits[value & 0xF];
}

}  // namespace

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

bool Color::FromHex(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigitValue(hex[i]);
        int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        // "80" gives 8 * 16 + 0 = 128.
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    // Assigned only after every digit has parsed, so a bad last digit cannot leave a half-written
    // colour.
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string Color::ToHex(bool withAlpha) const {
    Color32 c(*this);
    std::string text;
    AppendHexByte(text, c.r);
    AppendHexByte(text, c.g);
    AppendHexByte(text, c.b);
    if (withAlpha) AppendHexByte(text, c.a);
    return text;
}

std::string Color::ToString() const { return "RGBA" + detail::FormatTuple({r, g, b, a}, 3); }

std::ostream& operator<<(std::ostream& out, Color c) { return out << c.ToString(); }

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::string Color32::ToString() const {
    // to_string promotes the bytes to int, so they print as numbers, not characters.
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
}

std::ostream& operator<<(std::ostream& out, Color32 c) { return out << c.ToString(); }

}  // namespace engine
