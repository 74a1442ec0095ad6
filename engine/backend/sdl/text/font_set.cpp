/*
 * Maps faces to font files and keeps opened fonts keyed by face, pixel size and boldness. The
 * constructor records the files that open; At then opens further sizes on demand, and Provides
 * asks it for one fixed size and remembers the answer. The font pointers belong to this set and
 * become invalid when it is destroyed.
 */
#include "engine/backend/sdl/text/font_set.h"

#include "engine/core/log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {
constexpr int kCoverageProbeSize = 32;
constexpr int kMaxPixelSize = 512;
}  // namespace

std::vector<FontFile> FontSet::DebianFiles() {
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    return {
        {FontFace::Sans, noto + "NotoSans-Regular.ttf", 0, "fonts-noto-core"},
        {FontFace::Thai, noto + "NotoSansThai-Regular.ttf", 0, "fonts-noto-core"},
        {FontFace::Devanagari, noto + "NotoSansDevanagari-Regular.ttf", 0, "fonts-noto-core"},
        {FontFace::Cjk, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, "fonts-wqy-microhei"},
        {FontFace::Symbols, noto + "NotoSansSymbols2-Regular.ttf", 0, "fonts-noto-core"},
    };
}

FontSet::FontSet(std::vector<FontFile> files) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
        // No file is recorded, so later lookups return null and no face counts as present.
        return;
    }
    started_ = true;
    for (const FontFile& file : files) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file.path, ec)) {
            Log::Error("Font file missing: " + file.path + " (install the package " + file.package + ")");
            continue;
        }
        // At reads this entry, so it is filled in before the trial open and emptied again if that
        // fails.
        files_[Index(file.face)] = {file.path, file.index};
        if (!At(file.face, kCoverageProbeSize)) {
            Log::Error("Cannot open the font " + file.path + ": " + TTF_GetError());
            files_[Index(file.face)] = {};
        }
    }
}

FontSet::~FontSet() {
    // Fonts are closed first, because SDL_ttf must still be running for that.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    if (started_) TTF_Quit();
}

TTF_Font* FontSet::At(FontFace face, int pixelSize, bool bold) {
    const Source& source = files_[Index(face)];
    if (source.empty()) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one font.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, bold);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    // SDL_ttf's point size at its 72 dpi default is the em height in pixels.
    TTF_Font* font = TTF_OpenFontIndex(source.path.c_str(), pixelSize, source.index);
    if (font) {
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);  // one file per script, emboldened
    }
    // A failed open is stored as null too, so it is not tried again.
    open_[key] = font;
    return font;
}

bool FontSet::Provides(FontFace face, char32_t codePoint) {
    // The face sits above the 32 bits of the code point: Thai (1) with U+0E01 gives 0x100000E01.
    const uint64_t key = (static_cast<uint64_t>(face) << 32) | codePoint;
    auto it = provides_.find(key);
    if (it != provides_.end()) return it->second;
    TTF_Font* font = At(face, kCoverageProbeSize);
    const bool has = font && TTF_GlyphIsProvided32(font, codePoint) != 0;
    provides_[key] = has;
    return has;
}

}  // namespace engine
