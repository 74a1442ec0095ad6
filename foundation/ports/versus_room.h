// The versus room as the battle and the lobby see it: the seats (who plays, whose loading is done,
// who has ended the match), the match's messages and leaving the room. NetworkManager (versus/)
// implements it; app/ installs it. By default no room ever connects: Init clears the seats and
// nothing is sent.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "foundation/ports/packet_header.h"
#include "foundation/ports/port.h"

namespace game {

class VersusRoom {
public:
    virtual ~VersusRoom() = default;

    bool isConnected = false;
    std::string playerProvidedID;
    std::array<std::string, 3> rivalPlayerProvidedID;
    std::string playerID;
    std::array<std::string, 3> rivalPlayerID;
    std::array<bool, 3> isRivalLoadingComplete{};
    std::array<bool, 4> isPlayerEndGame{};
    bool isFindingMatch = false;
    bool isSendLoadingCompelte = false;

    // Room events for the screen that holds the match (the battle installs its own).
    std::function<void(std::string rivalPlayerID)> _OnDisconnectedRival = [](std::string) {};
    std::function<void()> _OnDisconnected;
    // The receive table, one for the whole process.
    static inline std::map<PacketHeader, std::function<void(std::string)>> packetEventHandlers;

    // The rival seats whose player has loaded the match.
    int LoadedRivalCount() const {
        int loaded = 0;
        for (bool seat : isRivalLoadingComplete) loaded += seat ? 1 : 0;
        return loaded;
    }

    virtual void Init() { ResetBattleInfo(); }

    virtual void SetEventRecvFunction(PacketHeader packetHeader, std::function<void(std::string)> handler) {
        packetEventHandlers[packetHeader] = std::move(handler);
    }

    virtual void LeaveRoom(bool isAllStop) {
        (void)isAllStop;
        isConnected = false;
        ResetBattleInfo();
        isFindingMatch = false;
    }

    virtual void SendPacket(const std::string& message) { (void)message; }

    virtual void ResetBattleInfo() {
        isSendLoadingCompelte = false;
        for (int k = 0; k < 3; ++k) {
            isRivalLoadingComplete[k] = false;
            rivalPlayerProvidedID[k].clear();
            rivalPlayerID[k].clear();
        }
        isPlayerEndGame.fill(false);
        isConnected = false;
    }
};

}  // namespace game
