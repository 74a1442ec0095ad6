// A widget's drawing in its own pixel space, cached until the widget changes. The UI system
// places it on the screen each frame and multiplies in the alpha of the tree above it.
#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_draw_list.h"

#include <string>
#include <vector>

namespace engine {

struct UiLocalQuad {
    Vector2 position[4];  // bottom left, top left, top right, bottom right
    Vector2 uv[4];
    Color color[4];
};

struct UiLocalText {
    std::string text;
    Vector2 origin;  // left end of the baseline
    Color top, bottom;
};

struct UiGeometry {
    const SpriteRecipe* sprite = nullptr;
    const Texture2D* texture = nullptr;
    std::string placeholder;
    std::vector<UiLocalQuad> quads;

    std::string font;
    bool bold = false;
    float textSize = 0;
    LabelEffect effect = LabelEffect::None;
    Color effectColor;
    Vector2 effectDistance;
    std::vector<UiLocalText> texts;

    void Clear();
    // A quad over `rect` with `uv`, coloured `bottom` below and `top` above.
    void AddQuad(const Rect& rect, const Rect& uv, Color bottom, Color top);
    // Keeps only what lies inside `region` (quads are cut, their uv follow).
    void Crop(const Rect& region);
};

}  // namespace engine
