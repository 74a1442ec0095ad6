/*
 * Builds number text on std::to_chars, which ignores the locale; FormatTuple joins such numbers
 * inside parentheses.
 */
#include "engine/math/fixed_format.h"

#include <charconv>

namespace engine::detail {

std::string FormatFixed(float value, int decimals) {
    // Holds a sign, the 39 integer digits of the largest float, the point and 23 decimals; text
    // that does not fit comes back as "nan".
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      decimals);
    if (error != std::errc()) return "nan";
    return std::string(buffer, end);
}

std::string FormatTuple(std::initializer_list<float> values, int decimals) {
    std::string text = "(";
    for (const float* it = values.begin(); it != values.end(); ++it) {
        if (it != values.begin()) text += ", ";
        text += FormatFixed(*it, decimals);
    }
    return text + ")";
}

}  // namespace engine::detail
