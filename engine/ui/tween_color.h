// Tints the widget of its object from `from` to `to`.
#pragma once

#include "engine/ui/ui_tweener.h"

namespace engine {

class TweenColor : public UITweener {
public:
    Color from = Color::white();
    Color to = Color::white();

    Color value() const;
    void SetValue(Color c);

    static void Describe(TypeInfo<TweenColor>& t) {
        t.Inherit<UITweener>().Field("from", &TweenColor::from).Field("to", &TweenColor::to);
    }

protected:
    void OnUpdate(float factor, bool) override { SetValue(Color::LerpUnclamped(from, to, factor)); }
};

}  // namespace engine
