/*
 * One global pointer tracks the registered hub: registering sets it, and unregistering or
 * destruction clears it.
 */
#include "foundation/startup/lobby_hub.h"

namespace game {

namespace {
LobbyHub* gCurrent = nullptr;
}

LobbyHub* LobbyHub::Current() { return gCurrent; }

LobbyHub::~LobbyHub() { UnregisterAsCurrent(); }

void LobbyHub::RegisterAsCurrent() { gCurrent = this; }

void LobbyHub::UnregisterAsCurrent() {
    // If another hub has registered since, its entry must survive this one's end.
    if (gCurrent == this) gCurrent = nullptr;
}

}  // namespace game
