// Coverage pictures of shaped glyph runs, packed into pages. One byte a pixel: the renderer
// shows a page as white with this alpha and tints it with the label's colour.
#pragma once

#include "engine/backend/sdl/shelf_packer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 2048;

    struct Page {
        std::vector<uint8_t> alpha = std::vector<uint8_t>(static_cast<size_t>(kPageSize) * kPageSize, 0);
        // Rows changed since the renderer last uploaded the page; none when dirtyEnd <= dirtyBegin.
        int dirtyBegin = 0, dirtyEnd = 0;
    };

    // A place for a picture of that size; empty when it is larger than a page.
    std::optional<AtlasRect> Allocate(int width, int height);
    // Copies `rect.width` x `rect.height` coverage bytes (rows `pitch` apart) into the rectangle.
    void Write(const AtlasRect& rect, const uint8_t* coverage, int pitch);

    // Drops every page (the caller forgets every rectangle it was given).
    void Clear();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    Page& page(int index) { return pages_[static_cast<size_t>(index)]; }
    const Page& page(int index) const { return pages_[static_cast<size_t>(index)]; }
    // Bumped by Clear, so renderers drop what they uploaded.
    uint32_t generation() const { return generation_; }

private:
    ShelfPacker packer_{kPageSize, 1};  // a pixel of padding keeps neighbours out of filtered edges
    std::vector<Page> pages_;
    uint32_t generation_ = 1;
};

}  // namespace engine
