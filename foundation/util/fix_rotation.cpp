/*
 * Each Update writes position and rotation afresh, so a value set elsewhere lasts only until the
 * next one.
 */
#include "foundation/util/fix_rotation.h"

namespace game {

void FixRotation::Update() {
    transform().SetPositionAndRotation(transform().root().position(), engine::Quaternion::Euler(90, 0, 0));
}

}  // namespace game
