// The lobby's versus waiting room as the lobby sees it (foundation/ports/versus_waiting_room.h):
// the lobby's panel, if the scene has one.
#pragma once

#include "foundation/ports/versus_waiting_room.h"

namespace game {

class LobbyWaitingRoom : public VersusWaitingRoom {
public:
    // While the panel's own "starting" overlay shows, the lobby keeps its overlay down.
    bool ShowsItsOwnWaiting() const override;
};

}  // namespace game
