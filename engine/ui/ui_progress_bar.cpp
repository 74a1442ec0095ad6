/*
 * Turns a value into what the widgets show. Set snaps and stores the value, redraws through
 * ForceUpdate and only then runs the change list, so listeners find the bar already up to date.
 * The bar whose list runs is kept in one file-wide pointer.
 */
#include "engine/ui/ui_progress_bar.h"

#include "engine/math/mathf.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

namespace {
UIProgressBar* gCurrent = nullptr;
}

UIProgressBar* UIProgressBar::current() { return gCurrent; }

float UIProgressBar::Snap(float value) const {
    value = Mathf::Clamp01(value);
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // The steps include both ends, so 5 steps leave 4 gaps: 0.6 becomes round(2.4) / 4 = 0.5.
        value = std::round(value * steps) / steps;
    }
    return value;
}

void UIProgressBar::Set(float value, bool notify) {
    value = Snap(value);
    // Compared after snapping, so a drag that stays within one step does not run the list.
    const bool changed = value != value_;
    value_ = value;
    ForceUpdate();
    if (notify && changed) {
        // Saved and put back, so a change list run from inside a listener leaves the outer bar
        // current again.
        UIProgressBar* previous = gCurrent;
        gCurrent = this;
        EventDelegate::Execute(onChange);
        gCurrent = previous;
    }
}

void UIProgressBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.get();
    if (fg) {
        const bool horizontal = fillDirection == UIProgressFillDirection::LeftToRight ||
                                fillDirection == UIProgressFillDirection::RightToLeft;
        const bool inverted = fillDirection == UIProgressFillDirection::RightToLeft ||
                              fillDirection == UIProgressFillDirection::TopToBottom;
        auto* sprite = dynamic_cast<UISprite*>(fg);
        if (sprite && sprite->type() == UISpriteType::Filled) {
            // A radial sprite keeps its shape; only its amount and sense of turning follow the
            // bar.
            if (sprite->fillDirection() != UIFillDirection::Radial360)
                sprite->SetFillDirection(horizontal ? UIFillDirection::Horizontal : UIFillDirection::Vertical);
            sprite->SetInvert(inverted);
            sprite->SetFillAmount(value_);
        } else if (horizontal) {
            // The region holds minimum x, y, then maximum x, y: at 0.3 an inverted bar draws from
            // 0.7 to 1.
            fg->SetDrawRegion(inverted ? Vector4(1 - value_, 0, 1, 1) : Vector4(0, 0, value_, 1));
        } else {
            fg->SetDrawRegion(inverted ? Vector4(0, 1 - value_, 1, 1) : Vector4(0, 0, 1, value_));
        }
    }
    if (Transform* t = thumb.get()) {
        const UIWidget* area = backgroundWidget ? backgroundWidget.get() : fg;
        if (!area) return;
        const auto corners = area->worldCorners();  // bottom left, top left, top right, bottom right
        Vector3 from, to;
        switch (fillDirection) {
            case UIProgressFillDirection::LeftToRight:
                from = Vector3::Lerp(corners[0], corners[1], 0.5f), to = Vector3::Lerp(corners[3], corners[2], 0.5f);
                break;
            case UIProgressFillDirection::RightToLeft:
                from = Vector3::Lerp(corners[3], corners[2], 0.5f), to = Vector3::Lerp(corners[0], corners[1], 0.5f);
                break;
            case UIProgressFillDirection::BottomToTop:
                from = Vector3::Lerp(corners[0], corners[3], 0.5f), to = Vector3::Lerp(corners[1], corners[2], 0.5f);
                break;
            case UIProgressFillDirection::TopToBottom:
                from = Vector3::Lerp(corners[1], corners[2], 0.5f), to = Vector3::Lerp(corners[0], corners[3], 0.5f);
                break;
        }
        // The thumb slides between the middles of the area's two end edges and keeps its own z.
        const Vector3 at = Vector3::Lerp(from, to, value_);
        t->SetPosition({at.x, at.y, t->position().z});
    }
}

}  // namespace engine
