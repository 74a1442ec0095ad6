/*
 * Registers TweenScale as a component; its methods are defined inline in the header.
 */
#include "engine/ui/tween_scale.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenScale)

}  // namespace engine
