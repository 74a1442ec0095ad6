// Widens the widget of its object from `from` to `to` pixels.
#pragma once

#include "engine/ui/ui_tweener.h"

namespace engine {

class TweenWidth : public UITweener {
public:
    int from = 100;
    int to = 100;

    int value() const;
    void SetValue(int width);

    static void Describe(TypeInfo<TweenWidth>& t) {
        t.Inherit<UITweener>().Field("from", &TweenWidth::from).Field("to", &TweenWidth::to);
    }

protected:
    void OnUpdate(float factor, bool) override;
};

}  // namespace engine
