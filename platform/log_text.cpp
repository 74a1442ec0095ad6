/*
 * Copies the text byte by byte, replacing control characters and backslashes with visible escapes.
 */
#include "platform/log_text.h"

namespace platform {

std::string LogText(std::string_view outside) {
    static const char* hex = "0123456789abcdef";
    std::string text;
    text.reserve(outside.size());
    for (char c : outside) {
        // Unsigned, since a plain char may be negative: UTF-8 bytes from 0x80 up would then pass
        // for control characters below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            case '\t': text += "\\t"; break;
            case '\\': text += "\\\\"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    text += "\\x";
                    // High half first: byte 0x1b gives hex[1] and hex[11], so \x1b.
                    text += hex[byte >> 4];
                    text += hex[byte & 15];
                } else {
                    text += c;
                }
        }
    }
    return text;
}

}  // namespace platform
