// The maker's other games: the offer's download and its window. MoreGameManager (services/)
// implements it; app/ installs it. By default the download ends at once with no games, and there
// is no window to open.
#pragma once

#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "foundation/ports/port.h"

namespace game {

class MoreGames {
public:
    virtual ~MoreGames() = default;

    // The offer's download, which the start-up waits for.
    virtual engine::Co Initialize() { co_return; }
    virtual bool HasMoreGames() { return false; }
    // The window under `parent`, telling `listener` by `method` when it closes; false when there
    // is no window to open (the caller goes on as after it closed).
    virtual bool OpenMoreGames(engine::GameObject* parent, engine::GameObject* listener, const std::string& method) {
        (void)parent, (void)listener, (void)method;
        return false;
    }
    // The window that is open, or null.
    virtual engine::GameObject* OpenMoreGamesWindow() { return nullptr; }
};

}  // namespace game
