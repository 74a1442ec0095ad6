// Places rectangles on pages of a fixed size, shelf by shelf; a new page starts when the last
// is full. Used for the glyph-run atlas and the painted sprite sheet.
#pragma once

#include <optional>
#include <vector>

namespace engine {

struct AtlasRect {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class ShelfPacker {
public:
    // `padding` pixels stay free right of and above each rectangle.
    ShelfPacker(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {}

    // Empty when the rectangle is larger than a page.
    std::optional<AtlasRect> Allocate(int width, int height);
    void Clear() { shelves_.clear(); }
    int pageCount() const { return static_cast<int>(shelves_.size()); }
    int pageSize() const { return pageSize_; }

private:
    struct Shelf {
        int y = 0, height = 0, cursorX = 0;
    };
    int pageSize_;
    int padding_;
    std::vector<Shelf> shelves_;  // the open shelf of each page
};

}  // namespace engine
