// Moves its object from `from` to `to` (local position, or world position with worldSpace).
#pragma once

#include "engine/ui/ui_tweener.h"

namespace engine {

class TweenPosition : public UITweener {
public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    Vector3 value() const;
    void SetValue(Vector3 v);
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

    static void Describe(TypeInfo<TweenPosition>& t) {
        t.Inherit<UITweener>()
            .Field("from", &TweenPosition::from)
            .Field("to", &TweenPosition::to)
            .Field("worldSpace", &TweenPosition::worldSpace);
    }

protected:
    void OnUpdate(float factor, bool) override { SetValue(Vector3::LerpUnclamped(from, to, factor)); }
};

}  // namespace engine
