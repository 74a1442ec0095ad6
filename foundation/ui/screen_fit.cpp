/*
 * Chooses whether the UI root is fitted by width or by height, and compares a remembered screen
 * size with the present one.
 */
#include "foundation/ui/screen_fit.h"

#include "engine/core/time.h"
#include "engine/ui/ui_root.h"

namespace game {

void ScreenFit::Apply(engine::UIRoot* root, float tallRatio) {
    if (!root) return;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // 1080 x 2400 gives 2.22, above kTallRatio, and fits the width; 1200 x 1920 gives 1.6 and fits
    // the height. A zero width is never divided by and fits the height.
    const bool tall = width > 0 && height / width > tallRatio;
    root->fitWidth = tall;
    root->fitHeight = !tall;
    root->UpdateScale();
}

bool ScreenFit::SizeChanged(float rememberedWidth, float rememberedHeight) {
    return (rememberedWidth > 0 && rememberedWidth != static_cast<float>(engine::Screen::width())) ||
           (rememberedHeight > 0 && rememberedHeight != static_cast<float>(engine::Screen::height()));
}

}  // namespace game
