// tools/texgen/texture_painter.h: paints a texture recipe's layers, in order, onto a clear canvas.
#pragma once

#include "tools/texgen/canvas.h"
#include "tools/texgen/texture_recipe.h"

namespace tools {

Canvas PaintTexture(const TextureRecipe& recipe);

}  // namespace tools
