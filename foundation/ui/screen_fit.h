// How every scene fits its UI root to the screen: to the design width on screens taller than the
// given height / width ratio, to the design height otherwise; and the remembered screen size that
// tells a foldable's scene when to fit again.
#pragma once

namespace engine {
class UIRoot;
}

namespace game {

struct ScreenFit {
    static constexpr float kTallRatio = 1.7777778f;
    static constexpr float kFoldableTallRatio = 1.7888889f;

    // Exactly one of fit-to-width and fit-to-height; a missing root is left alone.
    static void Apply(engine::UIRoot* root, float tallRatio);
    // A remembered size (0 = not taken) is set and differs from the screen's.
    static bool SizeChanged(float rememberedWidth, float rememberedHeight);
};

}  // namespace game
