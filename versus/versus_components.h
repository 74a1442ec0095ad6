// The versus mode's components, with the battle's (whose HUD holds the versus views), foundation's
// and the engine's below them (see engine/engine_components.h).
#pragma once

namespace game {

void RegisterVersusComponents();

}  // namespace game
