/*
 * Registers the component types of four game layers, one call per layer; GameBoot::Start runs it
 * before making the world.
 */
#include "app/app_components.h"

#include "battle/battle_components.h"
#include "lobby/lobby_components.h"
#include "services/services_components.h"
#include "versus/versus_components.h"

namespace app {

void RegisterComponents() {
    game::RegisterBattleComponents();
    game::RegisterLobbyComponents();
    game::RegisterVersusComponents();
    game::RegisterServicesComponents();
}

}  // namespace app
