#include "foundation/util/auto_destroy_object.h"

namespace game {

void AutoDestroyObject::Start() { engine::Destroy(&gameObject(), delayTime); }

ENGINE_REGISTER_COMPONENT(AutoDestroyObject)

}  // namespace game
