/*
 * Carries one run from boot to exit code: GameBoot::Start builds the game, then either a playtest
 * script or the world's frame loop drives it. The screenshot is saved last, while the backend
 * still exists. Run owns the GameBoot, so leaving the function shuts everything down.
 */
#include "app/app.h"

#include "app/game_boot.h"
#include "engine/backend/backend.h"
#include "engine/core/world.h"
#include "foundation/startup/fatal_error.h"
#include "tools/playtest/playtest_driver.h"

#include <cstdio>
#include <memory>
#include <string>

namespace app {

int Run(const CommandLine& options) {
    std::string error;
    int exitCode = 0;
    std::unique_ptr<GameBoot> game = GameBoot::Start(options, error, exitCode);
    if (!game) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return exitCode;
    }
    engine::World& world = game->world();
    if (!options.playtest.empty()) {
        exitCode = playtest::RunScriptFile(world, &game->backend(), options.playtest);
    } else {
        // A screenshot run stops at its frame (the first one unless --frames says otherwise).
        world.Run(options.frames.value_or(options.screenshot.empty() ? 0 : 1),
                  [] { return !game::FatalError::ShouldQuit(); });
    }
    // A fatal error replaces the playtest's own result. A screenshot that cannot be saved then
    // sets 1, whatever the code was before.
    if (game::FatalError::Raised()) exitCode = game::FatalError::kExitStatus;
    if (!options.screenshot.empty() && !game->backend().SaveLastFrame(options.screenshot, error)) exitCode = 1;
    return exitCode;
}

}  // namespace app
