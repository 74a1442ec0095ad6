// A texture that a camera draws into instead of the screen (Camera::targetTexture), shown by a UI
// texture or a material like any picture. The backend keeps its pixels on the GPU; where nothing
// was drawn it keeps the camera's background colour, alpha included, so a UI texture shows
// through there. Whoever makes one owns it and clears the camera's target before it goes.
#pragma once

#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Texture2D {
public:
    RenderTexture(int width, int height) : Texture2D(width > 0 ? width : 1, height > 0 ? height : 1, RenderTargetTag{}) {}
};

}  // namespace engine
