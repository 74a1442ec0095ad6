/*
 * Hands the object to a delayed destroy when the component starts.
 */
#include "foundation/util/auto_destroy_object.h"

namespace game {

void AutoDestroyObject::Start() { engine::Destroy(&gameObject(), delayTime); }

}  // namespace game
