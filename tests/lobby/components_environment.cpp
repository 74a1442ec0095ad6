// The test program registers the lobby's components, and the versus mode's, whose waiting room
// is a panel of the Lobby scene, as the game registers its layers.
#include <gtest/gtest.h>

#include "lobby/lobby_components.h"
#include "versus/versus_components.h"

namespace {

class LobbyComponents : public ::testing::Environment {
public:
    void SetUp() override {
        game::RegisterLobbyComponents();
        game::RegisterVersusComponents();
    }
};

[[maybe_unused]] ::testing::Environment* const lobbyComponents =
    ::testing::AddGlobalTestEnvironment(new LobbyComponents);

}  // namespace
