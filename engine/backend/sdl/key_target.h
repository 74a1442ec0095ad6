// Where a held key touches: the screen point of a UI object named by path in the running world.
#pragma once

#include "engine/math/vector2.h"

#include <optional>
#include <string>

namespace engine {

// The point a touch must go down on to press the object at `path` (as GameObject::Find reads
// it); empty when the object is missing, inactive or on no UI screen.
std::optional<Vector2> KeyTargetPoint(const std::string& path);

}  // namespace engine
