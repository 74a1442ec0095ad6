/*
 * Measures how far a point is from a line of text. Distance moves the point into each character's
 * own cell and keeps the smallest result, from capsule strokes for the segment font or from lit
 * squares for the bitmap font. Cells are one unit high with y pointing down, and both fonts share
 * the layout rules in Advance and Width. The glyph lookups return null for an unknown character
 * and the distance methods use the result directly, which is why text has to pass HasGlyph first.
 */
#include "tools/texgen/glyph_text.h"

#include "tools/texgen/distance_field.h"

#include <array>
#include <cmath>
#include <limits>

namespace tools {

namespace {

// Seven-segment cell: segments a (top), b, c (right, top to bottom), d (bottom), e, f (left, bottom
// to top) and g (middle), as in every calculator display.
constexpr double kSegmentWidth = 0.56;
// Wider than the cell by 0.12, which is the space between neighbouring characters.
constexpr double kSegmentAdvance = 0.68;
// Used as the capsule radius, so a stroke is twice this, 0.13, from side to side.
constexpr double kSegmentThickness = 0.065;

// The ends of a stroke's centre line; its thickness and round ends are added by Capsule.
struct SegmentLine {
    Point a, b;
};

// Entries must stay in the order a to g, because SegmentDistance indexes them by letter. Centre
// lines are inset by the stroke radius so that strokes end flush with the cell: the top one lies
// at y = 0.065 and reaches up to 0. They also stop 0.06 short of the corners, which the round ends
// reach back over.
const std::array<SegmentLine, 7>& SegmentLines() {
    constexpr double l = kSegmentThickness, r = kSegmentWidth - kSegmentThickness;
    constexpr double t = kSegmentThickness, m = 0.5, b = 1.0 - kSegmentThickness, gap = 0.06;
    static const std::array<SegmentLine, 7> lines{{
        {{l + gap, t}, {r - gap, t}},  // a
        {{r, t + gap}, {r, m - gap}},  // b
        {{r, m + gap}, {r, b - gap}},  // c
        {{l + gap, b}, {r - gap, b}},  // d
        {{l, m + gap}, {l, b - gap}},  // e
        {{l, t + gap}, {l, m - gap}},  // f
        {{l + gap, m}, {r - gap, m}},  // g
    }};
    return lines;
}

// Lists the strokes to light; their order is free, as only the nearest one counts. Null means
// there is no such glyph, which is not the same as a glyph without strokes.
const char* SegmentsOf(char c) {
    switch (c) {
        case '0': return "abcdef";
        case '1': return "bc";
        case '2': return "abged";
        case '3': return "abgcd";
        case '4': return "fgbc";
        case '5': return "afgcd";
        case '6': return "afgedc";
        case '7': return "abc";
        case '8': return "abcdefg";
        case '9': return "abcdfg";
        case '-': return "g";
        case ' ': return "";
        default: return nullptr;
    }
}

// 5x7 bitmap cell, one row of five bits per entry, top row first.
constexpr double kPixel = 1.0 / 7.0;

struct PixelGlyph {
    char c;
    const char* rows[7];
};

// Besides capitals, digits and a few signs, x is the one lower-case letter. A character absent
// from this table fails HasGlyph for the bitmap font. Each row needs its five characters, since
// PixelDistance reads them by column.
constexpr PixelGlyph kPixelGlyphs[] = {
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'D', {"11100", "10010", "10001", "10001", "10001", "10010", "11100"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'J', {"00111", "00010", "00010", "00010", "00010", "10010", "01100"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'N', {"10001", "10001", "11001", "10101", "10011", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'W', {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    {'Y', {"10001", "10001", "10001", "01010", "00100", "00100", "00100"}},
    {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
    {'x', {"00000", "00000", "10001", "01010", "00100", "01010", "10001"}},
    {'+', {"00000", "00100", "00100", "11111", "00100", "00100", "00000"}},
    {'-', {"00000", "00000", "00000", "11111", "00000", "00000", "00000"}},
    {'!', {"00100", "00100", "00100", "00100", "00100", "00000", "00100"}},
    {'%', {"11000", "11001", "00010", "00100", "01000", "10011", "00011"}},
    {'.', {"00000", "00000", "00000", "00000", "00000", "01100", "01100"}},
    {' ', {"00000", "00000", "00000", "00000", "00000", "00000", "00000"}},
};

// The match is case-sensitive, and the pointer stays valid because the table is static.
const PixelGlyph* PixelGlyphOf(char c) {
    for (const PixelGlyph& glyph : kPixelGlyphs) {
        if (glyph.c == c) {
            return &glyph;
        }
    }
    return nullptr;
}

}  // namespace

bool HasGlyph(GlyphFont font, char c) {
    return font == GlyphFont::Segment ? SegmentsOf(c) != nullptr : PixelGlyphOf(c) != nullptr;
}

GlyphText::GlyphText(GlyphFont font, std::string text) : font_(font), text_(std::move(text)) {}

// The bitmap font moves on six columns: five for the glyph and one blank.
double GlyphText::Advance() const { return font_ == GlyphFont::Segment ? kSegmentAdvance : 6.0 * kPixel; }

double GlyphText::Width() const {
    double glyphWidth = font_ == GlyphFont::Segment ? kSegmentWidth : 5.0 * kPixel;
    // The last character adds its own width without the space after it: three segment digits are 2
    // * 0.68 + 0.56 = 1.92 wide. Empty text is handled apart because size() - 1 would wrap round.
    return text_.empty() ? 0.0 : Advance() * static_cast<double>(text_.size() - 1) + glyphWidth;
}

double GlyphText::SegmentDistance(char c, Point p) const {
    // A glyph without strokes keeps this huge value, so it never wins the minimum in Distance.
    double nearest = std::numeric_limits<double>::max();
    for (const char* segment = SegmentsOf(c); *segment != '\0'; ++segment) {
        // The letter gives the index, so 'c' picks entry 2.
        const SegmentLine& line = SegmentLines()[*segment - 'a'];
        nearest = std::min(nearest, distance::Capsule(p, line.a, line.b, kSegmentThickness));
    }
    return nearest;
}

// Exact distance to a union of grid cells: outside, the nearest lit cell; inside, the nearest unlit
// one (the cells around the 5x7 grid count as unlit). A plain minimum over the lit cells would leave
// faint seams between neighbouring cells.
double GlyphText::PixelDistance(char c, Point p) const {
    const PixelGlyph* glyph = PixelGlyphOf(c);
    auto lit = [glyph](int column, int row) {
        return row >= 0 && row < 7 && column >= 0 && column < 5 && glyph->rows[row][column] == '1';
    };
    // Floor, not a plain cast, which rounds towards zero: x = -0.35 cells must fall in column -1,
    // which is unlit, and not in column 0.
    bool inside = lit(static_cast<int>(std::floor(p.x / kPixel)), static_cast<int>(std::floor(p.y / kPixel)));
    double nearest = std::numeric_limits<double>::max();
    // The loops go one cell beyond the grid on every side so that lit cells at the rim can find
    // the unlit ones around them. At the centre of the top middle cell of 'T' the nearest edge is
    // half a cell up; without the extra row the answer would be the corner of a cell below, 0.71
    // cells away.
    for (int row = -1; row <= 7; ++row) {
        for (int column = -1; column <= 5; ++column) {
            if (lit(column, row) != inside) {
                Point centre{(column + 0.5) * kPixel, (row + 0.5) * kPixel};
                // The point lies outside each cell measured here, so these distances are not
                // negative and the sign is added at the end.
                nearest = std::min(nearest, distance::RoundedBox(p, centre, {0.5 * kPixel, 0.5 * kPixel}, 0.0));
            }
        }
    }
    return inside ? -nearest : nearest;
}

double GlyphText::Distance(Point p) const {
    double nearest = std::numeric_limits<double>::max();
    for (size_t i = 0; i < text_.size(); ++i) {
        // Character i starts i advances to the right, so its cell is brought back to x = 0. Empty
        // text skips the loop and returns the largest double, far from everything.
        Point local{p.x - Advance() * static_cast<double>(i), p.y};
        double d = font_ == GlyphFont::Segment ? SegmentDistance(text_[i], local) : PixelDistance(text_[i], local);
        nearest = std::min(nearest, d);
    }
    return nearest;
}

}  // namespace tools
