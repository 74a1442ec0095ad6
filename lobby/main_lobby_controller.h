// The lobby scene's hub. Stand-in until the lobby work lands: only what outlives the lobby needs
// from it, the instance and its loading overlay object.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/startup/lobby_hub.h"

namespace game {

class MainLobbyController : public engine::Behaviour, public LobbyHub {
public:
    static inline engine::Ptr<MainLobbyController> _instance;

    engine::Ptr<engine::GameObject> loadingTopPanel;

    engine::GameObject& HubObject() override { return gameObject(); }
    engine::GameObject* LoadingOverlay() override { return loadingTopPanel.get(); }

    static void Describe(engine::TypeInfo<MainLobbyController>& t) { t.Field("loadingTopPanel", &MainLobbyController::loadingTopPanel); }

protected:
    void Awake() override {
        _instance = this;
        RegisterAsCurrent();
    }
    void OnDestroy() override {
        if (_instance.get() == this) _instance.Reset();
        UnregisterAsCurrent();
    }
};

}  // namespace game
