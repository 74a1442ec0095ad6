#include "foundation/util/number_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace game {

namespace {

struct Layout {
    bool grouped = false;
    int minimumDigits = 0;  // of the whole part
    int decimals = 0;
};

Layout Parse(std::string_view format) {
    Layout layout;
    bool inDecimals = false;
    for (char c : format) {
        if (c == '.' && !inDecimals) {
            inDecimals = true;
        } else if (c == ',' && !inDecimals) {
            layout.grouped = true;
        } else if (c == '0') {
            ++(inDecimals ? layout.decimals : layout.minimumDigits);
        } else if (c != '#') {
            throw std::invalid_argument("unknown number format \"" + std::string(format) + "\"");
        }
    }
    return layout;
}

// `magnitude` in units of the last decimal shown.
std::string Lay(bool negative, unsigned __int128 magnitude, const Layout& layout) {
    std::string digits;
    for (unsigned __int128 rest = magnitude; rest > 0; rest /= 10) digits.insert(digits.begin(), char('0' + int(rest % 10)));
    const size_t shown = static_cast<size_t>(layout.decimals + std::max(layout.minimumDigits, 1));
    if (digits.size() < shown) digits.insert(0, shown - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(layout.decimals));
    const std::string fraction = digits.substr(whole.size());
    // "#0" and friends show no leading zero beyond the format's own.
    while (whole.size() > static_cast<size_t>(std::max(layout.minimumDigits, 1)) && whole.front() == '0') whole.erase(0, 1);
    std::string text;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (layout.grouped && i > 0 && (whole.size() - i) % 3 == 0) text += ',';
        text += whole[i];
    }
    if (!fraction.empty()) text += "." + fraction;
    // A value that rounds to zero shows no sign.
    return negative && magnitude != 0 ? "-" + text : text;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    if (!std::isfinite(value)) throw std::invalid_argument("a number to show must be finite");
    const Layout layout = Parse(format);
    // The value as its 15 significant decimal digits, then rounded half away from zero on those
    // digits: 0.15 shows as 0.2 although the double holds a hair less.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits;
    for (const char* c = scientific; *c && *c != 'e'; ++c)
        if (*c != '.') digits += *c;
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    // Digits kept: those down to the format's last decimal.
    const int kept = exponent + 1 + layout.decimals;
    if (kept > 38) throw std::invalid_argument("a number to show is too large");
    unsigned __int128 magnitude = 0;
    for (int i = 0; i < kept && i < static_cast<int>(digits.size()); ++i) magnitude = magnitude * 10 + (digits[i] - '0');
    for (int i = static_cast<int>(digits.size()); i < kept; ++i) magnitude *= 10;
    if (kept >= 0 && kept < static_cast<int>(digits.size()) && digits[static_cast<size_t>(kept)] >= '5') ++magnitude;
    return Lay(value < 0, magnitude, layout);
}

std::string NumberFormat::Format(long long value, std::string_view format) {
    const Layout layout = Parse(format);
    unsigned __int128 magnitude = value < 0 ? static_cast<unsigned __int128>(-(value + 1)) + 1 : static_cast<unsigned __int128>(value);
    for (int i = 0; i < layout.decimals; ++i) magnitude *= 10;
    return Lay(value < 0, magnitude, layout);
}

}  // namespace game
