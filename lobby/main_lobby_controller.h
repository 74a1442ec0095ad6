// The lobby scene's hub. Stand-in until the lobby work lands: only what outlives the lobby needs
// from it, the instance and its loading overlay object.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class MainLobbyController : public engine::Behaviour {
public:
    static inline engine::Ptr<MainLobbyController> _instance;

    engine::Ptr<engine::GameObject> loadingTopPanel;
};

}  // namespace game
