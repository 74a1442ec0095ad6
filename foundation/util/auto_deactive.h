// Hides its object `delayTime` seconds of game time after each time it is shown; with 0 it stays
// until its owner hides it. Pooled effects set the delay before they show the object.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class AutoDeactive : public engine::Behaviour {
public:
    float delayTime = 0;

    void OnDeactive();

    static void Describe(engine::TypeInfo<AutoDeactive>& t) {
        t.Field("delayTime", &AutoDeactive::delayTime).Method("OnDeactive", &AutoDeactive::OnDeactive);
    }

protected:
    void OnEnable() override;
};

}  // namespace game
