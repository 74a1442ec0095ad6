// The service managers, with foundation's components and the engine's below them (see
// engine/engine_components.h).
#pragma once

namespace game {

void RegisterServicesComponents();

}  // namespace game
