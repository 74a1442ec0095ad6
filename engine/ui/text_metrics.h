// How wide text is: labels wrap, shrink and clamp by these numbers. The desktop backend measures
// real glyphs; headless runs use FixedTextMetrics, so a test knows every width in advance.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct LineMetrics {
    float lineHeight = 0;  // baseline to baseline
    float ascent = 0;      // top of the line to the baseline
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Appends one advance (pixels) per code point of `utf8`, set in `font` at `size` pixels.
    virtual void Advances(std::string_view font, std::string_view utf8, float size, std::vector<float>& out) = 0;
    virtual LineMetrics Line(std::string_view font, float size) = 0;

    float Width(std::string_view font, std::string_view utf8, float size);

    // The backend's metrics when it has any, otherwise the fixed ones.
    static TextMetrics& Current();

private:
    std::vector<float> scratch_;
};

// Every code point is half the size wide; a line is 1.2 times the size, 0.8 of it above the baseline.
class FixedTextMetrics : public TextMetrics {
public:
    static constexpr float kAdvance = 0.5f, kLineHeight = 1.2f, kAscent = 0.8f;

    void Advances(std::string_view font, std::string_view utf8, float size, std::vector<float>& out) override;
    LineMetrics Line(std::string_view font, float size) override;
};

// Decodes the code point at `i` and moves `i` past it; a broken sequence reads as U+FFFD, one byte long.
char32_t NextCodePoint(std::string_view utf8, size_t& i);
size_t CodePointCount(std::string_view utf8);

}  // namespace engine
