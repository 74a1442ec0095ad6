#include "lobby/main_lobby_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainLobbyController)

}  // namespace game
