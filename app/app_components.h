// Everything the program registers: the game layers' components, each with the layers below it
// (see engine/engine_components.h). The program, the playtests and the benchmarks call it before
// they make their world.
#pragma once

namespace app {

void RegisterComponents();

}  // namespace app
