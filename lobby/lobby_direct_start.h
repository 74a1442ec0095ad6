// A lobby scene opened without the start-up (the settings store not open yet) starts the services
// the start-up normally starts, in the start-up's order; after a normal start it does nothing.
#pragma once

namespace game {

struct LobbyDirectStart {
    // `withVersus`: the real lobby also starts the room layer and the AI opponent; the test lobby
    // does not.
    static void BootIfNeeded(bool withVersus);
};

}  // namespace game
