/*
 * Draws one texture as a single quad over the widget's rectangle, tinted by its colour; changing
 * the texture or uv rectangle marks the cached geometry for refilling.
 */
#include "engine/ui/ui_texture.h"

namespace engine {

void UITexture::SetMainTexture(Texture2D* texture) {
    if (texture_.get() == texture) return;
    texture_ = texture;
    MarkAsChanged();
}

void UITexture::SetUvRect(Rect uv) {
    uvRect_ = uv;
    MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
    if (Texture2D* t = texture_.get()) SetDimensions(t->width(), t->height());
}

void UITexture::OnFill(UiGeometry& out) {
    out.texture = texture_.get();
    out.AddQuad(localRect(), uvRect_, color(), color());
}

}  // namespace engine
