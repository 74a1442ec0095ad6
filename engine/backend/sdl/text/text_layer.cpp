/*
 * Measures text and draws it into the atlas, splitting it into script runs first so that each has
 * one face and script. Shape builds a line from Render's pictures and widths; Width adds up the
 * same run widths, and Advances spreads shaped widths over code points. Shaped lines and rendered
 * runs hold atlas rectangles and live until BeginFrame clears them with the atlas, so BeginFrame
 * must not run while a frame still uses a line. Cached widths and advances hold no rectangles and
 * survive it.
 */
#include "engine/backend/sdl/text/text_layer.h"

#include "engine/core/log.h"
#include "engine/ui/line_breaks.h"
#include "engine/ui/text_metrics.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {
constexpr int kMaxPages = 4;            // past this the cache starts over between frames
constexpr size_t kMaxWidthEntries = 50000;

int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, 512); }
}  // namespace

std::string TextLayer::Key(std::string_view line, int pixelSize, bool bold) {
    std::string key = std::to_string(pixelSize);
    if (bold) key += 'b';
    // The separator keeps size and text apart: without it, size 1 with text "2" and size 12 with
    // empty text would both give "12".
    key += '\x1f';
    key += line;
    return key;
}

TextLayer::LineMetrics TextLayer::Metrics(int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    TTF_Font* font = fonts_.At(FontFace::Sans, pixelSize, bold);
    // Without a sans face, layout still gets usable numbers: 20 pixels give ascent 16, descent 4
    // and line height 20.
    if (!font) return {static_cast<float>(pixelSize) * 0.8f, static_cast<float>(pixelSize) * 0.2f, static_cast<float>(pixelSize)};
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float TextLayer::RunWidth(std::string_view text, FontFace face, const char* script, int pixelSize, bool bold) {
    TTF_Font* font = fonts_.At(face, pixelSize, bold);
    if (!font) return 0;
    // The font object is shared by runs of other scripts, so the script is set before each
    // measurement.
    TTF_SetFontScriptName(font, script);
    const std::string s(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float TextLayer::Width(std::string_view line, int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    const std::string key = Key(line, pixelSize, bold);
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    float width = 0;
    for (const ScriptRun& run : SplitScriptRuns(line, fonts_.coverage()))
        width += RunWidth(line.substr(run.begin, run.end - run.begin), run.face, run.script, pixelSize, bold);
    // A full cache is emptied whole; nothing refers to its entries, as widths are returned by
    // value.
    if (widths_.size() >= kMaxWidthEntries) widths_.clear();
    widths_.emplace(key, width);
    return width;
}

void TextLayer::Advances(std::string_view text, int pixelSize, bool bold, std::vector<float>& out) {
    pixelSize = ClampSize(pixelSize);
    const std::string key = Key(text, pixelSize, bold);
    if (auto it = advances_.find(key); it != advances_.end()) {
        out.insert(out.end(), it->second.begin(), it->second.end());
        return;
    }
    std::u32string codePoints;
    std::vector<size_t> bytes;  // where each code point begins, and the text's end
    for (size_t pos = 0; pos < text.size();) {
        bytes.push_back(pos);
        codePoints.push_back(NextCodePoint(text, pos));
    }
    // The closing entry lets a piece that ends at the last code point find its end byte.
    bytes.push_back(text.size());
    std::vector<bool> breakBefore;
    FindLineBreaks(codePoints, breakBefore);

    // Each piece between two places where a line may break is shaped on its own and its width
    // shared among its code points, so a line adds up to what it measures when drawn alone.
    std::vector<float> advances(codePoints.size(), 0.0f);
    // Carries on from one script run to the next; they cover the text in order, so it stays in
    // step with them.
    size_t k = 0;
    for (const ScriptRun& run : SplitScriptRuns(text, fonts_.coverage())) {
        TTF_Font* font = fonts_.At(run.face, pixelSize, bold);
        size_t pieceFirst = k;
        float glyphSum = 0;
        // Turns plain glyph advances into shaped ones: two glyphs of 10 whose piece shapes to 18
        // become 9 each. A piece whose glyphs sum to 0 is left alone, which avoids dividing by
        // zero.
        const auto closePiece = [&](size_t pieceEnd) {
            if (pieceEnd > pieceFirst && glyphSum > 0) {
                const std::string_view piece = text.substr(bytes[pieceFirst], bytes[pieceEnd] - bytes[pieceFirst]);
                const float shaped = RunWidth(piece, run.face, run.script, pixelSize, bold);
                for (size_t i = pieceFirst; i < pieceEnd; ++i) advances[i] *= shaped / glyphSum;
            }
            pieceFirst = pieceEnd;
            glyphSum = 0;
        };
        for (; k < codePoints.size() && bytes[k] < run.end; ++k) {
            const char32_t c = codePoints[k];
            // Closes before the current code point, so a control character is not part of the
            // measured piece.
            if (breakBefore[k] || c < 0x20) closePiece(k);
            if (c < 0x20) {  // line breaks and other controls take no room
                pieceFirst = k + 1;
                continue;
            }
            int advance = 0;
            if (font && TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
            advances[k] = static_cast<float>(advance);
            glyphSum += static_cast<float>(advance);
        }
        // A change of face or script ends the piece even where no line may break.
        closePiece(k);
    }
    out.insert(out.end(), advances.begin(), advances.end());
    if (advances_.size() >= kMaxWidthEntries) advances_.clear();
    advances_.emplace(key, std::move(advances));
}

const TextLayer::RenderedRun& TextLayer::Render(std::string_view text, FontFace face, const char* script, int pixelSize,
                                                bool bold) {
    RunKey key{std::string(text), static_cast<int>(face), pixelSize, bold, script};
    auto it = runs_.find(key);
    if (it != runs_.end()) return it->second;

    RenderedRun run;
    // Measured even when nothing is drawn, so spaces still take up room in the line.
    run.width = RunWidth(text, face, script, pixelSize, bold);
    TTF_Font* font = fonts_.At(face, pixelSize, bold);
    const bool visible = std::any_of(text.begin(), text.end(), [](char c) { return c != ' '; });
    if (font && visible) {
        run.ascent = static_cast<float>(TTF_FontAscent(font));
        TTF_SetFontScriptName(font, script);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
        // Converted so that the bytes lie as R, G, B, A whatever format SDL_ttf returned.
        SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (surface) {
            std::optional<AtlasRect> rect = atlas_.Allocate(surface->w, surface->h);
            if (rect) {
                std::vector<uint8_t> alpha(static_cast<size_t>(surface->w) * surface->h);
                SDL_LockSurface(surface);
                for (int y = 0; y < surface->h; ++y) {
                    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
                    // Keeps the fourth byte of each pixel: for x = 2 that is byte 11 of the row.
                    for (int x = 0; x < surface->w; ++x) alpha[static_cast<size_t>(y) * surface->w + x] = row[x * 4 + 3];
                }
                SDL_UnlockSurface(surface);
                atlas_.Write(*rect, alpha.data(), surface->w);
                run.rect = *rect;
                run.drawn = true;
            } else if (!warnedTooLarge_) {
                warnedTooLarge_ = true;
                Log::Warning("Text too large for the glyph atlas is not drawn: " + key.text.substr(0, 40));
            }
        }
        if (surface) SDL_FreeSurface(surface);
        if (rendered) SDL_FreeSurface(rendered);
    }
    // Failed and invisible runs are stored too, so they are not rendered again until the cache
    // clears. References into the map stay valid as it grows.
    return runs_.emplace(std::move(key), run).first->second;
}

const TextLayer::Line& TextLayer::Shape(std::string_view line, int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    const std::string key = Key(line, pixelSize, bold);
    auto it = lines_.find(key);
    if (it != lines_.end()) return it->second;
    Line shaped;
    for (const ScriptRun& run : SplitScriptRuns(line, fonts_.coverage())) {
        const RenderedRun& r = Render(line.substr(run.begin, run.end - run.begin), run.face, run.script, pixelSize, bold);
        // The width so far is this run's x; runs that are not drawn still push later ones right.
        if (r.drawn) shaped.runs.push_back({r.rect, shaped.width, r.ascent});
        shaped.width += r.width;
    }
    return lines_.emplace(key, std::move(shaped)).first->second;
}

std::vector<char32_t> TextLayer::MissingGlyphs(std::string_view text) {
    std::vector<char32_t> missing;
    for (const ScriptRun& run : SplitScriptRuns(text, fonts_.coverage())) {
        for (size_t pos = run.begin; pos < run.end;) {
            const char32_t c = NextCodePoint(text, pos);
            // Zero-width joiners and controls have no visible glyph of their own, so their absence
            // does not count.
            if (c >= 0x20 && c != 0x200C && c != 0x200D && !fonts_.Provides(run.face, c)) missing.push_back(c);
        }
    }
    return missing;
}

void TextLayer::BeginFrame() {
    // Four pages are kept; a fifth triggers the clear at the next call.
    if (atlas_.pageCount() <= kMaxPages) return;
    atlas_.Clear();
    runs_.clear();
    lines_.clear();
}

}  // namespace engine
