// Slides its object once along the way it faces, `frontMoveValue` units, over `frontMoveSpendTime`
// seconds of game time from the component's start, easing in (a cubic curve scaled by the time, so
// a slide shorter than a second stops short of its target). A time of 0 or less places the object
// at its target at once.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class LocalPositionFrontMove : public engine::Behaviour {
public:
    float frontMoveValue = 0;
    float frontMoveSpendTime = 0.5f;
    float currentPlayTime = 0;
    engine::Vector3 targetPosition;
    engine::Vector3 startPosition;

    static void Describe(engine::TypeInfo<LocalPositionFrontMove>& t) {
        t.Field("frontMoveValue", &LocalPositionFrontMove::frontMoveValue)
            .Field("frontMoveSpendTime", &LocalPositionFrontMove::frontMoveSpendTime)
            .Field("currentPlayTime", &LocalPositionFrontMove::currentPlayTime)
            .Field("targetPosition", &LocalPositionFrontMove::targetPosition)
            .Field("startPosition", &LocalPositionFrontMove::startPosition);
    }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
