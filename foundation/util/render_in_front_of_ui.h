// Draws its object's model (and those of its direct children) after the UI's queue, so a 3D
// prop shows in front of the UI behind it.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class RenderInFrontOfUi : public engine::Behaviour {
public:
    int rQueue = 4000;

    static void Describe(engine::TypeInfo<RenderInFrontOfUi>& t) { t.Field("rQueue", &RenderInFrontOfUi::rQueue); }

protected:
    void Start() override;
};

}  // namespace game
