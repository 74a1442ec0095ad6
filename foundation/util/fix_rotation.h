// Keeps its object lying flat (turned 90 degrees about x, no turn about y or z) at the position of
// the root of its hierarchy, however that root moves or turns: a shadow disc under a walker, say.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class FixRotation : public engine::Behaviour {
protected:
    void Update() override;
};

}  // namespace game
