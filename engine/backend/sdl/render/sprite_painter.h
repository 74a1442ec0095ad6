// Paints an atlas sprite recipe into a picture of the recipe's size: a rounded rectangle filled
// with a colour (shaded top to bottom by the gradient) or a stripe or flag pattern, an inner
// border, and an icon symbol centred on top. Edges are antialiased; fully transparent pixels keep the colour of
// their neighbour so that filtered edges do not darken.
#pragma once

#include "engine/backend/sdl/image.h"

namespace engine {

struct SpriteRecipe;
class TextLayer;

class SpritePainter {
public:
    explicit SpritePainter(TextLayer& text) : text_(text) {}

    Image Paint(const SpriteRecipe& recipe);

private:
    void PaintIcon(const SpriteRecipe& recipe, Image& image);
    TextLayer& text_;
};

}  // namespace engine
