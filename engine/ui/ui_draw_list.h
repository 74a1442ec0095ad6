// What the UI hands the backend each frame: per UI camera, quads and text runs in draw order,
// in screen pixels (origin bottom left), each with the clip rectangle of its panel.
#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/text_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SpriteRecipe;
class Texture2D;

// A sprite piece, a texture or a plain colour. Corners run bottom left, top left, top right,
// bottom right; uv are 0..1 over the sprite's (or texture's) own image, v up.
struct UiQuad {
    Vector2 position[4];
    Vector2 uv[4];
    Color color[4];
    const SpriteRecipe* sprite = nullptr;  // null with a null texture: a plain colour
    const Texture2D* texture = nullptr;
    int placeholder = -1;                  // a sprite name the atlas lacks (index into placeholders): a labelled box
    int clip = 0;                          // index into UiCameraDraw::clips
};

ENGINE_ENUM(LabelEffect, None, Shadow, Outline, Outline8)

struct UiText {
    std::string text;  // UTF-8, one line in one colour
    std::string font;
    bool bold = false;
    Vector2 origin;    // left end of the baseline
    float size = 0;    // pixels on the screen
    Color top, bottom; // a gradient, or the same colour twice
    LabelEffect effect = LabelEffect::None;
    Color effectColor;
    Vector2 effectDistance;  // screen pixels
    int clip = 0;
};

struct UiDrawCommand {
    enum class Kind : uint8_t { Quad, Text };
    Kind kind;
    uint32_t index;  // into quads or texts
};

struct UiCameraDraw {
    float depth = 0;   // cameras draw in rising depth order
    Rect viewport;     // screen pixels
    std::vector<Rect> clips;  // [0] is the whole viewport
    std::vector<std::string> placeholders;
    std::vector<UiQuad> quads;
    std::vector<UiText> texts;
    std::vector<UiDrawCommand> commands;  // in draw order

    void Clear();
};

struct UiDrawList {
    std::vector<UiCameraDraw> cameras;  // in depth order
};

}  // namespace engine
