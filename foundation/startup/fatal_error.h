// An error the game cannot continue from (a broken resource or data file, a scene that does not
// load): one line in the error log that names where it is, then the run ends with a non-zero exit
// status. In a window the player first reads it in the modal dialog; the run ends once that closes.
// Without a window, or with no UI to show the dialog on, it ends after this frame.
#pragma once

#include <string_view>

#include "engine/core/game_object.h"

namespace game {

class FatalError {
public:
    static constexpr int kExitStatus = 1;

    // Only the first one is shown; later ones follow from it and are logged only.
    static void Raise(std::string_view message);
    static bool Raised();
    // True once the run should end: raised and no longer shown.
    static bool ShouldQuit();
    // The dialog that shows it, while it is open.
    static engine::GameObject* Dialog();
    // Forgets a raised error (tests, which run many worlds in one process).
    static void Reset();
};

}  // namespace game
