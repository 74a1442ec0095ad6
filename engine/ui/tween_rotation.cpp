/*
 * Registers TweenRotation as a component; its methods are defined inline in the header.
 */
#include "engine/ui/tween_rotation.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenRotation)

}  // namespace engine
