/*
 * Turns marked text into positioned runs. LayOutText measures each code point once at the
 * requested size, finds the allowed breaks and lets Wrapper cut the glyphs into lines.
 * ShrinkContent repeats the wrapping at smaller sizes, after which surplus lines are dropped and
 * each remaining line is split into runs where its span changes. Wrapper only refers to the glyph
 * and break arrays, so both must be filled before it wraps. These arrays are per-thread buffers,
 * so a nested call on the same thread would overwrite them.
 */
#include "engine/ui/text_layout.h"

#include "engine/ui/line_breaks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

struct Glyph {
    size_t byte;
    float advance;  // at the requested size
    char32_t codePoint;
};

struct Line {
    size_t begin, end;  // glyph indexes; `end` excludes trailing spaces
    float width;
};

class Wrapper {
public:
    // `breakBefore`: per glyph, whether a line may begin there (FindLineBreaks).
    Wrapper(const std::vector<Glyph>& glyphs, const std::vector<bool>& breakBefore, float spacingX)
        : glyphs_(glyphs), breakBefore_(breakBefore), spacingX_(spacingX) {}

    // Breaks into lines no wider than `maxWidth` at `scale` of the measured size. Returns false
    // when a word had to be split because it is wider than a line.
    bool Wrap(float scale, float maxWidth, std::vector<Line>& lines) const {
        lines.clear();
        bool wordsWhole = true;
        size_t paragraph = 0;
        // The comparison includes the end, so empty text still gives one empty line, and "a\n"
        // gives two: "a" and an empty one.
        while (paragraph <= glyphs_.size()) {
            size_t paragraphEnd = paragraph;
            while (paragraphEnd < glyphs_.size() && glyphs_[paragraphEnd].codePoint != '\n') ++paragraphEnd;
            wordsWhole &= WrapParagraph(paragraph, paragraphEnd, scale, maxWidth, lines);
            paragraph = paragraphEnd + 1;
        }
        return wordsWhole;
    }

private:
    float Advance(size_t g, float scale, bool first) const {
        // Spacing goes before each glyph except the first of a line, so n glyphs have n - 1 gaps.
        // It is not scaled with the type size.
        return glyphs_[g].advance * scale + (first ? 0.0f : spacingX_);
    }

    float WidthOf(size_t begin, size_t end, float scale) const {
        float width = 0;
        for (size_t g = begin; g < end; ++g) width += Advance(g, scale, g == begin);
        return width;
    }

    void Emit(size_t begin, size_t end, float scale, std::vector<Line>& lines) const {
        // Trailing spaces leave both the range and the width, so they do not shift right-aligned
        // or centred text. A line of spaces alone ends up empty, with begin equal to end.
        size_t trimmed = end;
        while (trimmed > begin && glyphs_[trimmed - 1].codePoint == ' ') --trimmed;
        lines.push_back({begin, trimmed, WidthOf(begin, trimmed, scale)});
    }

    // Where a word too long for its line is cut: before `g`, or before the letter whose marks
    // `g` begins; a single letter wider than the line keeps its marks on its own line.
    size_t CutInWord(size_t lineStart, size_t g, size_t end) const {
        size_t cut = g;
        while (cut > lineStart && ContinuesCharacter(glyphs_[cut].codePoint)) --cut;
        if (cut > lineStart) return cut;
        cut = g;
        while (cut < end && ContinuesCharacter(glyphs_[cut].codePoint)) ++cut;
        return cut;
    }

    // Fills lines greedily. With advances of 10, no spacing and a width of 35, "ab cde" overflows
    // at "c" (30 + 10), breaks there if a line may begin at "c", emits "ab" with width 20 and goes
    // on with "cde".
    bool WrapParagraph(size_t begin, size_t end, float scale, float maxWidth, std::vector<Line>& lines) const {
        bool wordsWhole = true;
        size_t lineStart = begin;
        size_t breakAt = begin;  // the last glyph of the line that may begin the next one, if any
        float x = 0;
        for (size_t g = begin; g < end; ++g) {
            const float advance = Advance(g, scale, g == lineStart);
            // Recorded before the overflow test, so the glyph that does not fit may itself begin
            // the next line.
            if (g > lineStart && breakBefore_[g]) breakAt = g;
            if (glyphs_[g].codePoint == ' ') {
                x += advance;  // spaces may hang past the edge
                continue;
            }
            // The small tolerance absorbs rounding in the summed widths. Requiring g > lineStart
            // leaves at least one glyph on each line, so wrapping advances even when a single
            // glyph is wider than the line.
            if (x + advance > maxWidth + 0.001f && g > lineStart) {
                size_t next;
                if (breakAt > lineStart) {
                    next = breakAt;
                } else {
                    next = CutInWord(lineStart, g, end);
                    wordsWhole = false;
                }
                Emit(lineStart, next, scale, lines);
                // The cut took everything up to the paragraph's end; going on would emit an extra
                // empty line.
                if (next == end) return wordsWhole;
                lineStart = breakAt = next;
                if (next > g) {  // the marks went with their letter
                    // The loop's increment then resumes at `next`, the first glyph of the new
                    // line.
                    g = next - 1;
                    x = 0;
                    continue;
                }
                // Glyphs between the break and `g` move to the new line. They are measured again
                // because the new first glyph loses its spacing.
                x = WidthOf(lineStart, g, scale);
                x += Advance(g, scale, g == lineStart);
                continue;
            }
            x += advance;
        }
        // Emits the rest of the paragraph; for an empty paragraph this is its one empty line.
        Emit(lineStart, end, scale, lines);
        return wordsWhole;
    }

    const std::vector<Glyph>& glyphs_;
    const std::vector<bool>& breakBefore_;
    float spacingX_;
};

}  // namespace

void LayOutText(const MarkedText& text, const TextLayoutRequest& request, TextMetrics& metrics, TextLayout& out) {
    out.runs.clear();
    out.lineWidths.clear();
    out.clamped = false;

    // Measured once; smaller sizes scale these advances.
    thread_local std::vector<float> advances;
    thread_local std::vector<Glyph> glyphs;
    thread_local std::vector<Line> lines;
    thread_local std::u32string codePoints;
    thread_local std::vector<bool> breakBefore;
    advances.clear();
    glyphs.clear();
    codePoints.clear();
    // The lower bound of 1 also keeps the divisions by baseSize below valid.
    const float baseSize = std::max(1.0f, request.fontSize);
    metrics.Advances(request.font, text.plain, baseSize, advances);
    // `i` moves in bytes and `k` in code points, because the advances come one per code point. A
    // line break gets no width whatever the metrics say, and an absent advance counts as 0.
    for (size_t i = 0, k = 0; i < text.plain.size(); ++k) {
        const size_t at = i;
        const char32_t cp = NextCodePoint(text.plain, i);
        glyphs.push_back({at, cp == '\n' ? 0.0f : (k < advances.size() ? advances[k] : 0.0f), cp});
        codePoints.push_back(cp);
    }
    FindLineBreaks(codePoints, breakBefore);

    // A width of 0 or less turns wrapping off as well; the infinite limit then leaves only
    // explicit line breaks.
    const bool wraps = request.overflow != LabelOverflow::ResizeFreely && request.width > 0;
    const float maxWidth = wraps ? request.width : std::numeric_limits<float>::infinity();
    const Wrapper wrapper(glyphs, breakBefore, request.spacingX);

    float size = baseSize;
    LineMetrics line = metrics.Line(request.font, size);
    const auto heightOf = [&](size_t count, const LineMetrics& m) {
        // Spacing counts only between lines: three lines of height 24 with spacing 2 take 3 * 26 -
        // 2 = 76.
        return count == 0 ? 0.0f : static_cast<float>(count) * (m.lineHeight + request.spacingY) - request.spacingY;
    };
    bool wordsWhole = wrapper.Wrap(1.0f, maxWidth, lines);
    if (request.overflow == LabelOverflow::ShrinkContent) {
        const auto fits = [&] {
            const bool lineCountOk = request.maxLineCount <= 0 || static_cast<int>(lines.size()) <= request.maxLineCount;
            const bool heightOk = request.height <= 0 || heightOf(lines.size(), line) <= request.height + 0.001f;
            // A split word counts as not fitting, so the type shrinks until words stay whole, even
            // if the height already suffices.
            return wordsWhole && lineCountOk && heightOk;
        };
        // Goes down in steps of 1 and stops at 1, so text that does not fit even then is kept at
        // that size. From 2.5 the sizes tried are 1.5 and 1.
        while (!fits() && size > 1.0f) {
            size = std::max(1.0f, size - 1.0f);
            line = metrics.Line(request.font, size);
            wordsWhole = wrapper.Wrap(size / baseSize, maxWidth, lines);
        }
    }

    size_t keep = lines.size();
    // The line limit applies in every overflow mode, also after shrinking has given up.
    if (request.maxLineCount > 0) keep = std::min(keep, static_cast<size_t>(request.maxLineCount));
    if (request.overflow == LabelOverflow::ClampContent && request.height > 0) {
        const float pitch = line.lineHeight + request.spacingY;
        // n lines need n * pitch - spacingY, so spacingY is added back before dividing: height 76
        // with spacing 2 and pitch 26 gives 78 / 26 = 3 lines. At least one line stays, even in a
        // box shorter than a line.
        const auto fitting = static_cast<size_t>(std::floor((request.height + request.spacingY + 0.001f) / pitch));
        keep = std::min(keep, std::max<size_t>(1, fitting));
    }
    if (keep < lines.size()) {
        out.clamped = true;
        lines.resize(keep);
    }

    out.fontSize = size;
    out.lineHeight = line.lineHeight + request.spacingY;
    out.ascent = line.ascent;
    float printedWidth = 0;
    // Measured after the cut, so the printed size covers only the lines that are kept.
    for (const Line& l : lines) printedWidth = std::max(printedWidth, l.width);
    out.printedSize = {printedWidth, heightOf(lines.size(), line)};

    // With ResizeFreely lines are aligned within the widest one, since the widget takes the text's
    // size. In a box of 100, a line of 60 starts at 40 when right-aligned and at 20 when centred.
    const float boxWidth = request.overflow == LabelOverflow::ResizeFreely ? printedWidth : request.width;
    const float scale = size / baseSize;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        out.lineWidths.push_back(l.width);
        float x = 0;
        if (request.alignment == TextAlignment::Right) x = boxWidth - l.width;
        else if (request.alignment == TextAlignment::Center) x = (boxWidth - l.width) * 0.5f;
        size_t g = l.begin;
        while (g < l.end) {
            // The index comes from pointer subtraction, so SpanAt must return a reference into
            // text.spans itself, not to a copy.
            const size_t spanIndex = static_cast<size_t>(&text.SpanAt(glyphs[g].byte) - text.spans.data());
            const size_t spanEnd = text.spans[spanIndex].end;
            TextRun run;
            run.begin = glyphs[g].byte;
            run.x = x;
            run.line = static_cast<int>(li);
            run.span = static_cast<int>(spanIndex);
            while (g < l.end && glyphs[g].byte < spanEnd) {
                // The gap after a run's last glyph is included, so the next run on the line starts
                // where its first glyph belongs.
                x += glyphs[g].advance * scale + request.spacingX;
                ++g;
            }
            // `g` is now one past the run, so the run ends where that glyph begins, or at the end
            // of the text after the last glyph. Trimmed spaces therefore stay outside the run.
            run.end = g < glyphs.size() ? glyphs[g].byte : text.plain.size();
            out.runs.push_back(run);
        }
    }
}

}  // namespace engine
