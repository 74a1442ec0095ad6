// Destroys its object `delayTime` seconds of game time after the component starts.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class AutoDestroyObject : public engine::Behaviour {
public:
    float delayTime = 0;

    static void Describe(engine::TypeInfo<AutoDestroyObject>& t) { t.Field("delayTime", &AutoDestroyObject::delayTime); }

protected:
    void Start() override;
};

}  // namespace game
