/*
 * Packs coverage pictures into pages that are added as the packer opens them, and records the rows
 * written so that a renderer can upload just those.
 */
#include "engine/backend/sdl/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::optional<AtlasRect> GlyphAtlas::Allocate(int width, int height) {
    std::optional<AtlasRect> rect = packer_.Allocate(width, height);
    while (rect && static_cast<int>(pages_.size()) <= rect->page) pages_.emplace_back();
    return rect;
}

void GlyphAtlas::Write(const AtlasRect& rect, const uint8_t* coverage, int pitch) {
    Page& p = page(rect.page);
    for (int row = 0; row < rect.height; ++row)
        std::memcpy(&p.alpha[static_cast<size_t>(rect.y + row) * kPageSize + rect.x],
                    coverage + static_cast<size_t>(row) * pitch, static_cast<size_t>(rect.width));
    // Rows 0 to 20 followed by rows 40 to 60 leave one range, 0 to 60, which includes the
    // untouched rows between.
    if (p.dirtyEnd <= p.dirtyBegin) {
        p.dirtyBegin = rect.y;
        p.dirtyEnd = rect.y + rect.height;
    } else {
        p.dirtyBegin = std::min(p.dirtyBegin, rect.y);
        p.dirtyEnd = std::max(p.dirtyEnd, rect.y + rect.height);
    }
}

void GlyphAtlas::Clear() {
    packer_.Clear();
    pages_.clear();
    // Page numbers restart at 0, so this number tells a new page from an old one.
    ++generation_;
}

}  // namespace engine
