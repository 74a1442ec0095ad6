// tools/texgen/glyph_text.h: a line of text in one of the built-in fonts, as a distance field.
// Units are glyph heights, from the text's top left corner.
#pragma once

#include "tools/texgen/texture_recipe.h"

#include <string>

namespace tools {

bool HasGlyph(GlyphFont font, char c);

class GlyphText {
public:
    // Every character must pass HasGlyph.
    GlyphText(GlyphFont font, std::string text);

    double Width() const;
    double Distance(Point p) const;

private:
    double Advance() const;
    double SegmentDistance(char c, Point p) const;
    double PixelDistance(char c, Point p) const;

    GlyphFont font_;
    std::string text_;
};

}  // namespace tools
