// Fades the widget or panel of its object from `from` to `to`.
#pragma once

#include "engine/ui/ui_tweener.h"

namespace engine {

class TweenAlpha : public UITweener {
public:
    float from = 1;
    float to = 1;

    float value() const;
    void SetValue(float alpha);

    static void Describe(TypeInfo<TweenAlpha>& t) {
        t.Inherit<UITweener>().Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
    }

protected:
    void OnUpdate(float factor, bool) override { SetValue(from + (to - from) * factor); }
};

}  // namespace engine
