#include "foundation/util/local_position_front_move.h"

#include "engine/math/mathf.h"

namespace game {

void LocalPositionFrontMove::Start() {
    startPosition = transform().position();
    targetPosition = startPosition + transform().forward().normalized() * frontMoveValue;
    // The curve divides by the time; without one there is nothing to ease.
    if (frontMoveSpendTime <= 0) transform().SetPosition(targetPosition);
}

void LocalPositionFrontMove::Update() {
    if (frontMoveSpendTime <= 0 || currentPlayTime > frontMoveSpendTime) return;
    const float u = currentPlayTime / frontMoveSpendTime;
    const float t = engine::Mathf::Clamp01(frontMoveSpendTime * u * u * u);
    transform().SetPosition(startPosition + (targetPosition - startPosition) * t);
    currentPlayTime += engine::Time::deltaTime();
}

}  // namespace game
