// Text for the desktop: measures lines for the UI's layout and turns them into shaped glyph
// runs cached in the glyph atlas. A line is split by script (script_runs.h); each run is shaped
// by HarfBuzz (through SDL_ttf) with its face and script, rendered once, and reused while the
// same text shows at the same size.
#pragma once

#include "engine/backend/sdl/text/font_set.h"
#include "engine/backend/sdl/text/glyph_atlas.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class TextLayer {
public:
    explicit TextLayer(FontSet& fonts) : fonts_(fonts) {}

    struct LineMetrics {
        float ascent = 0;      // above the baseline
        float descent = 0;     // below it, positive
        float lineHeight = 0;  // baseline to baseline
    };
    LineMetrics Metrics(int pixelSize, bool bold = false);
    // The advance of a line (no line breaks in it).
    float Width(std::string_view line, int pixelSize, bool bold = false);

    // One advance per code point (line breaks and other controls advance 0). Shaping works on
    // whole pieces, so the advances of each piece between two places where a line may break
    // (line_breaks.h) are its glyphs' own, scaled to the piece's shaped width.
    void Advances(std::string_view text, int pixelSize, bool bold, std::vector<float>& out);

    struct GlyphRun {
        AtlasRect rect;
        float x = 0;    // from the line's start
        float top = 0;  // of the picture, above the baseline
    };
    struct Line {
        float width = 0;
        std::vector<GlyphRun> runs;
    };
    // The line's runs, rendered into the atlas. Valid until the next BeginFrame.
    const Line& Shape(std::string_view line, int pixelSize, bool bold = false);

    // Code points of the text that no face can draw (they would show as boxes).
    std::vector<char32_t> MissingGlyphs(std::string_view text);

    // Between frames: drops the cache when the atlas has grown past its budget.
    void BeginFrame();
    GlyphAtlas& atlas() { return atlas_; }

private:
    struct RunKey {
        std::string text;
        int face, size;
        bool bold;
        const char* script;
        bool operator==(const RunKey& o) const {
            return face == o.face && size == o.size && bold == o.bold && std::string_view(script) == o.script &&
                   text == o.text;
        }
    };
    struct RunKeyHash {
        size_t operator()(const RunKey& k) const {
            return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.face) << 20) ^ (static_cast<size_t>(k.size) << 4);
        }
    };
    struct RenderedRun {
        AtlasRect rect;
        bool drawn = false;  // false: nothing visible (spaces) or it could not be rendered
        float width = 0;
        float ascent = 0;
    };

    static std::string Key(std::string_view line, int pixelSize, bool bold);
    const RenderedRun& Render(std::string_view text, FontFace face, const char* script, int pixelSize, bool bold);
    float RunWidth(std::string_view text, FontFace face, const char* script, int pixelSize, bool bold);

    FontSet& fonts_;
    GlyphAtlas atlas_;
    std::unordered_map<RunKey, RenderedRun, RunKeyHash> runs_;
    std::unordered_map<std::string, Line> lines_;
    std::unordered_map<std::string, float> widths_;
    std::unordered_map<std::string, std::vector<float>> advances_;
    bool warnedTooLarge_ = false;
};

}  // namespace engine
