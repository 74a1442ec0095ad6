// The engine's registration: its components (under the names scene and template files give them),
// its world systems and its asset loaders. Every layer with components has one such call, next to the layer
// (foundation/foundation_components.h, battle/battle_components.h, ...); each call first makes the
// calls of the layers below it that it needs, and all of them are idempotent, so a program calls
// only the registrations of the layers it uses at the top, before it makes its world.
#pragma once

namespace engine {

void RegisterComponents();

}  // namespace engine
