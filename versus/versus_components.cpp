/*
 * Makes the versus component types known to the engine by name. RegisterVersusComponents first
 * runs the battle and lobby registrations, then adds the types of this mode, so one call covers
 * all three sets. Each type is registered under a string equal to its class name.
 */
#include "versus/versus_components.h"

#include "battle/battle_components.h"
#include "engine/core/type_info.h"
#include "lobby/lobby_components.h"
#include "versus/lobby_multi_view_container.h"
#include "versus/multi_ai_manager.h"
#include "versus/multi_player_item_container.h"
#include "versus/multi_result_container.h"
#include "versus/multi_top_view_container.h"
#include "versus/network_manager.h"

namespace game {

void RegisterVersusComponents() {
    RegisterBattleComponents();
    RegisterLobbyComponents();
    engine::RegisterComponent<LobbyMultiViewContainer>("LobbyMultiViewContainer");
    engine::RegisterComponent<MultiAIManager>("MultiAIManager");
    engine::RegisterComponent<MultiPlayerItemContainer>("MultiPlayerItemContainer");
    engine::RegisterComponent<MultiResultContainer>("MultiResultContainer");
    engine::RegisterComponent<MultiTopViewContainer>("MultiTopViewContainer");
    engine::RegisterComponent<NetworkManager>("NetworkManager");
}

}  // namespace game
