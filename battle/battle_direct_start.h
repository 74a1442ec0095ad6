// A battle scene opened directly (without the start-up and the lobby) plays the stage whose level
// the scene holds. For tests, the program's --stage N --mode Single|Mini|Infiniti choose instead
// the stage record the lobby would hand over for that mode.
#pragma once

#include <optional>
#include <string>

#include "foundation/startup/game_manager.h"

namespace game {

class BattleDirectStart {
public:
    // Kept from the command line; an unknown mode name is refused with a message.
    static bool Request(std::optional<std::string> stage, std::optional<std::string> mode, std::string& error);
    static void Clear();

    // At a direct start: the stage record and the mode for the requested test stage, as the lobby
    // builds them; with no request nothing changes. A stage key that does not exist is logged.
    static void ApplyRequestedStage();

private:
    static inline std::optional<int> requestedStage;
    static inline std::optional<GamePlayMode> requestedMode;
};

}  // namespace game
