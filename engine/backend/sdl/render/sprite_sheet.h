// The UI atlas's sprites painted from their recipes (on first use) and packed into RGBA pages,
// each a GL texture. A sprite's picture is extruded by one pixel so that filtering at its
// edges never picks up a neighbour.
#pragma once

#include "engine/backend/sdl/render/gl_texture.h"
#include "engine/backend/sdl/render/sprite_painter.h"
#include "engine/backend/sdl/shelf_packer.h"
#include "engine/math/vector2.h"

#include <unordered_map>
#include <vector>

namespace engine {

struct SpriteRecipe;

class SpriteSheet {
public:
    static constexpr int kPageSize = 2048;

    explicit SpriteSheet(TextLayer& text) : painter_(text) {}

    struct Placed {
        unsigned texture = 0;
        Vector2 uvMin, uvMax;  // the sprite's own 0..1 maps onto this part of the page
    };
    // Paints and uploads the sprite when it is new.
    const Placed& Get(const SpriteRecipe& recipe);
    // Uploads the pages that changed.
    void Flush();

private:
    struct Page {
        std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        GlTexture texture;
        int dirtyBegin = 0, dirtyEnd = 0;
    };
    SpritePainter painter_;
    ShelfPacker packer_{kPageSize, 2};
    std::vector<Page> pages_;
    std::unordered_map<const SpriteRecipe*, Placed> placed_;
};

}  // namespace engine
