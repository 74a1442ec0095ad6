// Foundation's components, with the engine's below them (see engine/engine_components.h).
#pragma once

namespace game {

void RegisterFoundationComponents();

}  // namespace game
