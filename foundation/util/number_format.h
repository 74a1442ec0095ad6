// The game's number formats, written as the UI writes them: "#,##0" (thousands grouped, no
// decimals), "#,##0.0", "#0", "00", "#.#%" (a share as a percentage, its decimal shown unless
// zero). A value is rounded half away from zero to the format's decimals, never cut, so a turn
// speed of 1.2 shows as 12 and not 11.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace game {

class NumberFormat {
public:
    // Throws std::invalid_argument for a format with other characters than '#', '0', ',', one
    // '.' and a closing '%', or a value that is not finite.
    static std::string Format(double value, std::string_view format);
    static std::string Format(long long value, std::string_view format);
    template <std::integral T>
    static std::string Format(T value, std::string_view format) {
        return Format(static_cast<long long>(value), format);
    }
};

}  // namespace game
