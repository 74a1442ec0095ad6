/*
 * Reads, writes and tweens the width of the object's UIWidget; without one, reading gives 0 and
 * writing does nothing.
 */
#include "engine/ui/tween_width.h"

#include "engine/math/mathf.h"
#include "engine/ui/ui_widget.h"

namespace engine {

int TweenWidth::value() const {
    const UIWidget* w = GetComponent<UIWidget>();
    return w ? w->width() : 0;
}

void TweenWidth::SetValue(int width) {
    if (UIWidget* w = GetComponent<UIWidget>()) w->SetWidth(width);
}

void TweenWidth::OnUpdate(float factor, bool) {
    // Rounds to whole pixels: 100 to 200 at 0.256 gives 126.
    SetValue(Mathf::RoundToInt(static_cast<float>(from) + static_cast<float>(to - from) * factor));
}

}  // namespace engine
