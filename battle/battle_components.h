// The battle's components, with foundation's and the engine's below them (see
// engine/engine_components.h).
#pragma once

namespace game {

void RegisterBattleComponents();

}  // namespace game
