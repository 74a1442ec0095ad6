/*
 * Converts between bytes and Base64 text by gathering 24 bits at a time, as three bytes or four
 * characters of 6 bits. Encoding and decoding share one alphabet, from which the reverse table is
 * built at compile time, so the two cannot drift apart.
 */
#include "platform/crypto/base64.h"

#include <array>

namespace platform {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each byte value to its 6-bit number, or -1 outside the alphabet. '=' is also -1, which is
// how padding in a wrong place gets rejected.
constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    for (int& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> kDecode = MakeDecodeTable();

Result<Bytes> Reject(std::string why) { return Result<Bytes>::Failure("Base64: " + std::move(why)); }
}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(kAlphabet[(group >> 6) & 63]);
        out.push_back(kAlphabet[group & 63]);
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits. The single byte 0x4D splits into 19 and 16, giving
        // "TQ==".
        std::uint32_t group = bytes[i] << 16;
        if (rest == 2) group |= bytes[i + 1] << 8;
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return Reject("length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    // Looking two back is in range, since a non-empty text that passed the length test has at
    // least 4 characters.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t dataChars = text.size() - padding;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        int v = kDecode[static_cast<unsigned char>(text[i])];
        if (v < 0) return Reject("character " + std::to_string(i) + " is outside the alphabet");
        group = (group << 6) | static_cast<std::uint32_t>(v);
        // Four characters have filled 24 bits; the narrowing casts keep the low 8 bits of each
        // shift.
        if (i % 4 == 3) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    if (padding == 1) {  // 3 characters carry 2 bytes and 2 spare bits
        if (group & 3) return Reject("unused bits of the last group are not zero");
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    } else if (padding == 2) {  // 2 characters carry 1 byte and 4 spare bits
        // "TQ==" gives 19 * 64 + 16 = 1232, whose low 4 bits are zero, and 1232 >> 4 is 0x4D
        // again. "TR==" gives 1233 and is refused, though it would yield the same byte.
        if (group & 15) return Reject("unused bits of the last group are not zero");
        out.push_back(static_cast<std::uint8_t>(group >> 4));
    }
    return Result<Bytes>::Success(std::move(out));
}

}  // namespace platform
