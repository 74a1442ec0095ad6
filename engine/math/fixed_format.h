// Locale-independent number text for the math types' ToString (the game may set a locale whose
// decimal separator is a comma; diagnostics and saved text must not change with it).
#pragma once

#include <initializer_list>
#include <string>

namespace engine::detail {

// `value` with exactly `decimals` digits after the point: FormatFixed(1.5f, 2) == "1.50".
std::string FormatFixed(float value, int decimals);
// "(a, b, c)" with every value formatted as above.
std::string FormatTuple(std::initializer_list<float> values, int decimals);

}  // namespace engine::detail
