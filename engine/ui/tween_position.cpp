/*
 * Reads and writes the object's position, with worldSpace choosing world or local coordinates for
 * both directions.
 */
#include "engine/ui/tween_position.h"

namespace engine {

Vector3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::SetValue(Vector3 v) {
    if (worldSpace) transform().SetPosition(v);
    else transform().SetLocalPosition(v);
}

}  // namespace engine
