/*
 * Puts a rectangle beside the last one, else on a new row, else on a new page; the newest page
 * alone is tried, so gaps on earlier pages stay unused.
 */
#include "engine/backend/sdl/shelf_packer.h"

#include <algorithm>

namespace engine {

std::optional<AtlasRect> ShelfPacker::Allocate(int width, int height) {
    const int w = width + padding_, h = height + padding_;
    if (width <= 0 || height <= 0 || w > pageSize_ || h > pageSize_) return std::nullopt;
    if (shelves_.empty()) shelves_.emplace_back();
    Shelf* s = &shelves_.back();
    if (s->cursorX + w > pageSize_) {
        s->y += s->height;
        s->height = 0;
        s->cursorX = 0;
    }
    if (s->y + h > pageSize_) {
        shelves_.emplace_back();
        s = &shelves_.back();
    }
    AtlasRect rect{static_cast<int>(shelves_.size()) - 1, s->cursorX, s->y, width, height};
    s->cursorX += w;
    // The tallest padded rectangle so far sets where the next row begins.
    s->height = std::max(s->height, h);
    return rect;
}

}  // namespace engine
