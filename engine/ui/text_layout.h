// Breaks a label's plain text into lines inside its rectangle: wrapping where the text's script
// allows (line_breaks.h; anywhere in a word too long for a line), explicit line breaks,
// shrinking or clamping what does not fit.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/vector2.h"
#include "engine/ui/color_markup.h"
#include "engine/ui/text_metrics.h"

#include <string_view>
#include <vector>

namespace engine {

// ShrinkContent: smaller type until the text fits; ClampContent: lines past the bottom are cut;
// ResizeFreely: one line per break, the widget takes the text's size; ResizeHeight: wraps at
// the width and takes the text's height.
ENGINE_ENUM(LabelOverflow, ShrinkContent, ClampContent, ResizeFreely, ResizeHeight)
ENGINE_ENUM(TextAlignment, Automatic, Left, Center, Right)

struct TextLayoutRequest {
    std::string_view font;
    float fontSize = 20;
    float width = 0, height = 0;  // the label's rectangle
    LabelOverflow overflow = LabelOverflow::ShrinkContent;
    TextAlignment alignment = TextAlignment::Left;  // Automatic resolved by the caller
    float spacingX = 0, spacingY = 0;
    int maxLineCount = 0;  // 0: no limit
};

// Part of one line in one colour.
struct TextRun {
    size_t begin = 0, end = 0;  // bytes of the plain text
    float x = 0;                // from the left edge of the label
    int line = 0;
    int span = 0;               // index in the marked text's spans
};

struct TextLayout {
    float fontSize = 0;     // after shrinking
    float lineHeight = 0;   // baseline to baseline, spacing included
    float ascent = 0;
    std::vector<float> lineWidths;
    std::vector<TextRun> runs;
    Vector2 printedSize;    // the text block's width and height
    bool clamped = false;   // lines or characters were dropped
};

// Lays `text` out; keeps `out`'s storage between calls.
void LayOutText(const MarkedText& text, const TextLayoutRequest& request, TextMetrics& metrics, TextLayout& out);

}  // namespace engine
