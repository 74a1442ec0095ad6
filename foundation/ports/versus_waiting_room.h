// The versus waiting room that the lobby's Battle tab opens (LobbyMultiViewContainer). The versus
// work implements it; until app/ installs one, no waiting room is open.
#pragma once

#include "foundation/ports/port.h"

namespace game {

class VersusWaitingRoom {
public:
    virtual ~VersusWaitingRoom() = default;

    // The room shows its own waiting object while a match loads, so the lobby's overlay stays down.
    virtual bool ShowsItsOwnWaiting() const { return false; }
};

}  // namespace game
