/*
 * Formats a rectangle as its corner and size, two decimals per number, and lets a stream print the
 * same text without its own formatting.
 */
#include "engine/math/rect.h"

#include "engine/math/fixed_format.h"

#include <ostream>

namespace engine {

std::string Rect::ToString() const {
    using detail::FormatFixed;
    return "(x:" + FormatFixed(x, 2) + ", y:" + FormatFixed(y, 2) + ", width:" + FormatFixed(width, 2) +
           ", height:" + FormatFixed(height, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& r) { return out << r.ToString(); }

}  // namespace engine
