/*
 * Answers from the panel's current state and stores nothing: a missing lobby, panel or overlay
 * gives false, and activeInHierarchy also requires the overlay's parents to be active.
 */
#include "versus/lobby_waiting_room.h"

#include "lobby/main_lobby_controller.h"
#include "versus/lobby_multi_view_container.h"

namespace game {

bool LobbyWaitingRoom::ShowsItsOwnWaiting() const {
    MainLobbyController* lobby = MainLobbyController::_instance.get();
    engine::GameObject* panelObject = lobby ? lobby->lobbyMultiViewContainer.get() : nullptr;
    const LobbyMultiViewContainer* panel = panelObject ? panelObject->GetComponent<LobbyMultiViewContainer>() : nullptr;
    return panel && panel->waitingPlayerLoading && panel->waitingPlayerLoading->activeInHierarchy();
}

}  // namespace game
