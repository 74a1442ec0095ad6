// What the lobby asks of the versus mode: the room layer's seats and the AI opponent's flag.
// Foundation may not include the versus layer, so the program installs the versus mode's hub
// (app/service_hub.cpp); until one is installed no rival is ever seated.
#pragma once

#include <memory>

namespace game {

class VersusLobbyHub {
public:
    virtual ~VersusLobbyHub() = default;

    static VersusLobbyHub& Get();
    // Takes over the hub; null puts the inert one back.
    static void Install(std::unique_ptr<VersusLobbyHub> hub);

    // The number of rival seats whose player has loaded (NetworkManager.isRivalLoadingComplete).
    virtual int LoadedRivalCount() const { return 0; }
    // MultiAIManager.isMultiAIStart := false: the AI opponent holds no seat outside a match.
    virtual void ReleaseAIOpponent() {}
    // The waiting room shows its own waiting object while a match loads (waitingPlayerLoading),
    // so the lobby's overlay stays down.
    virtual bool RoomShowsItsOwnWaiting() const { return false; }
};

}  // namespace game
