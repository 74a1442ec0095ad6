// The game's service hub: the start-up's and the profile's calls into the managers of the later
// subsystems, made by class here, where every layer may be included.
#pragma once

namespace app {

// Installs the hub into foundation; the program calls it once, before the first scene.
void InstallServiceHub();

}  // namespace app
