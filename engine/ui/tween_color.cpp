/*
 * Reads and writes the colour of the object's UIWidget; without one, reading gives white and
 * writing does nothing.
 */
#include "engine/ui/tween_color.h"

#include "engine/ui/ui_widget.h"

namespace engine {

Color TweenColor::value() const {
    const UIWidget* w = GetComponent<UIWidget>();
    return w ? w->color() : Color::white();
}

void TweenColor::SetValue(Color c) {
    if (UIWidget* w = GetComponent<UIWidget>()) w->SetColor(c);
}

}  // namespace engine
