// The lobby scene's hub as foundation sees it. The lobby controller registers itself here while it
// lives, so the app-wide state and the modal dialog reach its loading overlay and its handlers
// without including the lobby.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class LobbyHub {
public:
    // The live lobby, or null outside the lobby scene.
    static LobbyHub* Current();

    // The object whose components take the lobby's handlers by name ("OnClickMoreGame").
    virtual engine::GameObject& HubObject() = 0;
    // The lobby's loading overlay, or null when the scene has none.
    virtual engine::GameObject* LoadingOverlay() = 0;

protected:
    LobbyHub() = default;
    ~LobbyHub();
    void RegisterAsCurrent();
    void UnregisterAsCurrent();
};

}  // namespace game
