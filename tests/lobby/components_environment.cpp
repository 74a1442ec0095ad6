// The test program registers the lobby's components, as the game registers its layers.
#include <gtest/gtest.h>

#include "lobby/lobby_components.h"

namespace {

class LobbyComponents : public ::testing::Environment {
public:
    void SetUp() override { game::RegisterLobbyComponents(); }
};

[[maybe_unused]] ::testing::Environment* const lobbyComponents =
    ::testing::AddGlobalTestEnvironment(new LobbyComponents);

}  // namespace
