// A picture from the resources ("Graphics/MapLobbyBackground/Chapter1") drawn over the widget,
// tinted by its colour.
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/ui_widget.h"

namespace engine {

class UITexture : public UIWidget {
public:
    Texture2D* mainTexture() const { return texture_.get(); }
    void SetMainTexture(Texture2D* texture);
    // The part of the picture shown, 0..1.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);
    void MakePixelPerfect();

    static void Describe(TypeInfo<UITexture>& t) {
        t.Inherit<UIWidget>()
            .Field("mainTexture", &UITexture::texture_)
            .Field("uvRect", &UITexture::uvRect_)
            .Method("MakePixelPerfect", &UITexture::MakePixelPerfect);
    }

protected:
    void OnFill(UiGeometry& out) override;

private:
    Ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
