// Turns its object from `from` to `to` (local Euler degrees, blended per axis, so a tween from
// 0 to 360 makes a whole turn).
#pragma once

#include "engine/ui/ui_tweener.h"

namespace engine {

class TweenRotation : public UITweener {
public:
    Vector3 from;
    Vector3 to;

    Quaternion value() const { return transform().localRotation(); }
    void SetValue(Quaternion q) { transform().SetLocalRotation(q); }

    static void Describe(TypeInfo<TweenRotation>& t) {
        t.Inherit<UITweener>().Field("from", &TweenRotation::from).Field("to", &TweenRotation::to);
    }

protected:
    void OnUpdate(float factor, bool) override { SetValue(Quaternion::Euler(Vector3::LerpUnclamped(from, to, factor))); }
};

}  // namespace engine
