// Hides its object once, `lifeTime` seconds of game time after the component starts.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class AudoDelayDeactive : public engine::Behaviour {
public:
    float lifeTime = 0;

    void OnDeactive();

    static void Describe(engine::TypeInfo<AudoDelayDeactive>& t) {
        t.Field("lifeTime", &AudoDelayDeactive::lifeTime).Method("OnDeactive", &AudoDelayDeactive::OnDeactive);
    }

protected:
    void Start() override;
};

}  // namespace game
