#include "foundation/util/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace game {

namespace {

struct Layout {
    bool grouped = false;
    bool percent = false;
    int minimumDigits = 0;     // of the whole part ('0's before the point)
    int decimals = 0;          // always shown ('0's after the point)
    int optionalDecimals = 0;  // shown unless zero ('#'s after the point)
    int allDecimals() const { return decimals + optionalDecimals; }
};

Layout Parse(std::string_view format) {
    Layout layout;
    bool inDecimals = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '.' && !inDecimals) {
            inDecimals = true;
        } else if (c == ',' && !inDecimals) {
            layout.grouped = true;
        } else if (c == '0' && !(inDecimals && layout.optionalDecimals > 0)) {
            ++(inDecimals ? layout.decimals : layout.minimumDigits);
        } else if (c == '#' && inDecimals) {
            ++layout.optionalDecimals;
        } else if (c == '#' && layout.minimumDigits == 0) {
            // an optional digit of the whole part, or a place of its grouping
        } else if (c == '%' && i + 1 == format.size()) {
            layout.percent = true;
        } else {
            throw std::invalid_argument("unknown number format \"" + std::string(format) + "\"");
        }
    }
    return layout;
}

// `magnitude` in units of the format's last decimal.
std::string Lay(bool negative, unsigned __int128 magnitude, const Layout& layout) {
    std::string digits;
    for (unsigned __int128 rest = magnitude; rest > 0; rest /= 10) digits.insert(digits.begin(), char('0' + int(rest % 10)));
    const size_t decimals = static_cast<size_t>(layout.allDecimals());
    if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(whole.size());
    for (int i = 0; i < layout.optionalDecimals && !fraction.empty() && fraction.back() == '0'; ++i) fraction.pop_back();
    const size_t minimumDigits = static_cast<size_t>(layout.minimumDigits);
    while (whole.size() > minimumDigits && whole.front() == '0') whole.erase(0, 1);
    if (whole.size() < minimumDigits) whole.insert(0, minimumDigits - whole.size(), '0');
    std::string text;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (layout.grouped && i > 0 && (whole.size() - i) % 3 == 0) text += ',';
        text += whole[i];
    }
    if (!fraction.empty()) text += "." + fraction;
    if (layout.percent) text += '%';
    // A value that rounds to zero shows no sign.
    return negative && magnitude != 0 ? "-" + text : text;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    if (!std::isfinite(value)) throw std::invalid_argument("a number to show must be finite");
    const Layout layout = Parse(format);
    if (layout.percent) value *= 100;
    // The value as its 15 significant decimal digits, then rounded half away from zero on those
    // digits: 0.15 shows as 0.2 although the double holds a hair less.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits;
    for (const char* c = scientific; *c && *c != 'e'; ++c)
        if (*c != '.') digits += *c;
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    // Digits kept: those down to the format's last decimal.
    const int kept = exponent + 1 + layout.allDecimals();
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
    for (int i = 0; i < layout.allDecimals() + (layout.percent ? 2 : 0); ++i) magnitude *= 10;
    return Lay(value < 0, magnitude, layout);
}

}  // namespace game
