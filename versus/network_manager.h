// The versus room layer. Stand-in until the versus work lands: no room ever connects, and Init
// clears the seats.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "versus/packet_header.h"

namespace game {

class NetworkManager : public engine::Behaviour {
public:
    static NetworkManager* Instance() {
        if (NetworkManager* cached = _instance.get()) return cached;
        if (NetworkManager* placed = engine::FindObjectOfType<NetworkManager>()) return (_instance = placed).get();
        engine::GameObject* holder = engine::GameObject::Create("NetworkManager");
        engine::DontDestroyOnLoad(holder);
        _instance = holder->AddComponent<NetworkManager>();
        return _instance.get();
    }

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

    void Init() { ResetBattleInfo(); }

    void SetEventRecvFunction(PacketHeader packetHeader, std::function<void(std::string)> handler) {
        packetEventHandlers[packetHeader] = std::move(handler);
    }

    void LeaveRoom(bool isAllStop) {
        (void)isAllStop;
        isConnected = false;
        ResetBattleInfo();
        isFindingMatch = false;
    }

    // No room ever connects, so nothing is sent.
    void SendPacket(const std::string& message) { (void)message; }

    void ResetBattleInfo() {
        isSendLoadingCompelte = false;
        for (int k = 0; k < 3; ++k) {
            isRivalLoadingComplete[k] = false;
            rivalPlayerProvidedID[k].clear();
            rivalPlayerID[k].clear();
        }
        isPlayerEndGame.fill(false);
        isConnected = false;
    }

private:
    static inline engine::Ptr<NetworkManager> _instance;
};

}  // namespace game
