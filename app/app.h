// Boots the game: resources, log, world and backend, the first scene, then runs frames until the
// player quits, the frame limit is reached or the playtest script ends.
#pragma once

#include "app/command_line.h"

namespace app {

// Returns the process exit code.
int Run(const CommandLine& options);

}  // namespace app
