// The font faces of the desktop's text: one file per face, opened once per pixel size.
#pragma once

#include "engine/backend/sdl/text/script_runs.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFile {
    FontFace face;
    std::string path;
    int index = 0;          // the face within a collection (.ttc)
    std::string package;    // the Debian package that ships it, for the error message
};

class FontSet {
public:
    // NotoSans, NotoSansThai, NotoSansDevanagari and NotoSansSymbols2 from fonts-noto-core,
    // WQY MicroHei from fonts-wqy-microhei.
    static std::vector<FontFile> DebianFiles();

    // Opens the faces whose files exist; each missing one logs an error naming its file and
    // package, and its text falls back to the other faces.
    explicit FontSet(std::vector<FontFile> files);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Has(FontFace face) const { return !files_[Index(face)].empty(); }
    // The face at a pixel size (its em height), emboldened for bold; null when the face is missing.
    TTF_Font* At(FontFace face, int pixelSize, bool bold = false);
    bool Provides(FontFace face, char32_t codePoint);
    FaceCoverage coverage() {
        return [this](FontFace face, char32_t c) { return Provides(face, c); };
    }

private:
    static size_t Index(FontFace face) { return static_cast<size_t>(face); }

    struct Source {
        std::string path;
        int index = 0;
        bool empty() const { return path.empty(); }
    };
    std::array<Source, static_cast<size_t>(FontFace::Count)> files_;
    std::map<std::tuple<int, int, bool>, TTF_Font*> open_;
    std::unordered_map<uint64_t, bool> provides_;
    bool started_ = false;
};

}  // namespace engine
