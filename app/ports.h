// Installs the game's managers behind the interfaces through which the battle, the lobby and the
// start-up reach services/ and versus/ (foundation/ports/). The program calls it once, before the
// first scene.
#pragma once

namespace app {

void InstallPorts();

}  // namespace app
