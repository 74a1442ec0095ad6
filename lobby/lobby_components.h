// The lobby's components, with foundation's and the engine's below them (see
// engine/engine_components.h).
#pragma once

namespace game {

void RegisterLobbyComponents();

}  // namespace game
