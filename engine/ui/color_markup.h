// Inline colour markup of label texts: "[rrggbb]" and "[rrggbbaa]" start a colour, "[-]" returns
// to the enclosing one; colours nest. Anything else in brackets, malformed tags included, is text.
#pragma once

#include "engine/math/color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MarkupSpan {
    size_t begin = 0, end = 0;  // bytes of the plain text
    bool hasColor = false;      // false: the label's own colour
    Color color;                // a six-digit tag keeps the alpha of the colour around it
};

struct MarkedText {
    std::string plain;               // the text without its tags
    std::vector<MarkupSpan> spans;   // cover `plain` in order, none empty

    // The span holding byte `offset` of the plain text.
    const MarkupSpan& SpanAt(size_t offset) const;
};

// With `parse` false the whole text is one plain span.
MarkedText ParseColorMarkup(std::string_view text, bool parse = true);
std::string StripColorMarkup(std::string_view text);

}  // namespace engine
