/*
 * Reads and writes the alpha of the object's UIWidget, or of its UIPanel when it has no widget;
 * with neither, reading gives 1 and writing does nothing.
 */
#include "engine/ui/tween_alpha.h"

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"

namespace engine {

float TweenAlpha::value() const {
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->alpha();
    if (const UIPanel* p = GetComponent<UIPanel>()) return p->alpha();
    return 1;
}

void TweenAlpha::SetValue(float alpha) {
    if (UIWidget* w = GetComponent<UIWidget>()) w->SetAlpha(alpha);
    else if (UIPanel* p = GetComponent<UIPanel>()) p->SetAlpha(alpha);
}

}  // namespace engine
