// Scales its object from `from` to `to` (local scale).
#pragma once

#include "engine/ui/ui_tweener.h"

namespace engine {

class TweenScale : public UITweener {
public:
    // Both ends default to one, so a tween left unset writes normal size, not zero.
    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};

    Vector3 value() const { return transform().localScale(); }
    void SetValue(Vector3 v) { transform().SetLocalScale(v); }
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

    static void Describe(TypeInfo<TweenScale>& t) {
        t.Inherit<UITweener>().Field("from", &TweenScale::from).Field("to", &TweenScale::to);
    }

protected:
    // Unclamped, so a factor outside 0 to 1 overshoots: from 1 to 2, a factor of 1.1 gives 2.1.
    void OnUpdate(float factor, bool) override { SetValue(Vector3::LerpUnclamped(from, to, factor)); }
};

}  // namespace engine
