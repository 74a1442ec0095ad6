// A sprite of the atlas by name: simple (stretched), sliced (borders keep their size) or filled
// (a gauge: cut horizontally, vertically or radially by the fill amount).
#pragma once

#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_widget.h"

namespace engine {

ENGINE_ENUM(UISpriteType, Simple, Sliced, Filled)
ENGINE_ENUM(UIFillDirection, Horizontal, Vertical, Radial360)

class UISprite : public UIWidget {
public:
    const std::string& spriteName() const { return spriteName_.value; }
    void SetSpriteName(std::string name);
    UISpriteType type() const { return type_; }
    void SetType(UISpriteType type);
    UIFillDirection fillDirection() const { return fillDirection_; }
    void SetFillDirection(UIFillDirection direction);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Fills from the right, the top, or anticlockwise.
    bool invert() const { return invert_; }
    void SetInvert(bool invert);

    // The recipe drawn; null when the atlas lacks the name.
    const SpriteRecipe* recipe() const;
    // Sizes the widget to the recipe's size.
    void MakePixelPerfect();

    static void Describe(TypeInfo<UISprite>& t) {
        t.Inherit<UIWidget>()
            .Field("spriteName", &UISprite::spriteName_)
            .Field("spriteType", &UISprite::type_)
            .Field("fillDirection", &UISprite::fillDirection_)
            .Field("fillAmount", &UISprite::fillAmount_)
            .Field("invert", &UISprite::invert_)
            .Method("MakePixelPerfect", &UISprite::MakePixelPerfect);
    }

protected:
    void OnFill(UiGeometry& out) override;

private:
    void FillSliced(UiGeometry& out, const Rect& rect, const SpriteRecipe& recipe, Color color) const;
    void FillRadial(UiGeometry& out, const Rect& rect, Color color) const;

    SpriteName spriteName_;
    UISpriteType type_ = UISpriteType::Simple;
    UIFillDirection fillDirection_ = UIFillDirection::Horizontal;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
};

}  // namespace engine
