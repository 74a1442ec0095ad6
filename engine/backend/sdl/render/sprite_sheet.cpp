/*
 * Paints each sprite once, copies it into a page's pixels in memory and remembers its place. Get
 * only writes to memory and widens the page's range of changed rows; Flush sends those rows to GL,
 * so it must run after the Gets and before anything is drawn with the pages.
 */
#include "engine/backend/sdl/render/sprite_sheet.h"

#include "engine/core/log.h"
#include "engine/core/field_codec.h"  // ui_atlas.h needs it first
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

const SpriteSheet::Placed& SpriteSheet::Get(const SpriteRecipe& recipe) {
    // The key is the recipe's address, not its contents: a recipe changed in place keeps its old
    // picture, and the address must not be reused for another.
    auto it = placed_.find(&recipe);
    if (it != placed_.end()) return it->second;

    Image image = painter_.Paint(recipe);
    Placed placed;
    // Two extra pixels each way leave room for a border of one on every side.
    std::optional<AtlasRect> rect = packer_.Allocate(image.width + 2, image.height + 2);
    if (!rect) {
        Log::Warning("A sprite of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                     " pixels is larger than the sprite sheet and is not drawn");
        // The failure is remembered with texture 0, so the painting and the warning are not
        // repeated for this recipe.
        return placed_.emplace(&recipe, placed).first->second;
    }
    while (static_cast<int>(pages_.size()) <= rect->page) {
        pages_.emplace_back();
        Page& p = pages_.back();
        p.texture = GlTexture(kPageSize, kPageSize, GlTexture::Format::Rgba, p.rgba.data());
    }
    Page& page = pages_[static_cast<size_t>(rect->page)];
    // Rows go in bottom first, so v runs up like the UI's; the border repeats the edge pixels.
    for (int y = -1; y <= image.height; ++y) {
        // Clamping makes the border rows repeat the outer ones: with height 10, y = -1 and y = 0
        // both read row 9, and y = 9 and y = 10 both read row 0.
        const int srcY = image.height - 1 - std::clamp(y, 0, image.height - 1);
        uint8_t* dst = &page.rgba[(static_cast<size_t>(rect->y + 1 + y) * kPageSize + rect->x) * 4];
        for (int x = -1; x <= image.width; ++x)
            std::memcpy(dst + static_cast<size_t>(x + 1) * 4, image.At(std::clamp(x, 0, image.width - 1), srcY), 4);
    }
    // An empty range means nothing is waiting, so the new one starts at this sprite instead of
    // stretching from row 0.
    const bool clean = page.dirtyEnd <= page.dirtyBegin;
    page.dirtyBegin = clean ? rect->y : std::min(page.dirtyBegin, rect->y);
    page.dirtyEnd = clean ? rect->y + rect->height : std::max(page.dirtyEnd, rect->y + rect->height);

    const float size = static_cast<float>(kPageSize);
    placed.texture = page.texture.id();
    // Skips the border: a sprite 62 wide at x = 0 runs from 1/2048 to 63/2048.
    placed.uvMin = Vector2(static_cast<float>(rect->x + 1) / size, static_cast<float>(rect->y + 1) / size);
    placed.uvMax = Vector2(static_cast<float>(rect->x + 1 + image.width) / size,
                           static_cast<float>(rect->y + 1 + image.height) / size);
    // References to an unordered_map's elements survive later insertions, so earlier results of
    // Get stay valid.
    return placed_.emplace(&recipe, placed).first->second;
}

void SpriteSheet::Flush() {
    for (Page& p : pages_) {
        p.texture.UploadRows(p.rgba.data(), p.dirtyBegin, p.dirtyEnd);
        p.dirtyBegin = p.dirtyEnd = 0;
    }
}

}  // namespace engine
