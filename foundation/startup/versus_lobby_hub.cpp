/*
 * Owns the versus hub in use; the base class itself serves as the default, at first and after
 * installing null.
 */
#include "foundation/startup/versus_lobby_hub.h"

namespace game {

namespace {
std::unique_ptr<VersusLobbyHub>& Slot() {
    static std::unique_ptr<VersusLobbyHub> hub = std::make_unique<VersusLobbyHub>();
    return hub;
}
}  // namespace

VersusLobbyHub& VersusLobbyHub::Get() { return *Slot(); }

void VersusLobbyHub::Install(std::unique_ptr<VersusLobbyHub> hub) {
    Slot() = hub ? std::move(hub) : std::make_unique<VersusLobbyHub>();
}

}  // namespace game
