// The versus room layer: the identity of the local player and of up to three rivals, the match
// request, the versus messages out and in (dispatched by kind to the handlers the screens install),
// the loading-complete handshake that starts a room's match, and the avatars.
//
// No room service is reached: ConnectRoom prepares the match request without submitting it, so no
// room connects and every match seats the AI opponent. The receive entry is the room's listener
// operation OnRealTimeMessageReceived; every message it takes is read defensively, must come from
// a seated rival and carries that rival's seated name, whatever name its body gives.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"
#include "foundation/ports/versus_room.h"
#include "foundation/startup/game_manager.h"
#include "platform/services/game_services.h"

namespace game {

class NetworkManager : public engine::Behaviour, public VersusRoom, public platform::RealTimeRoomListener {
public:
    // The request that a room layer would submit to find rivals.
    struct MatchRequest {
        int minPlayers = 3;
        int maxPlayers = 4;
        int variant = 101;
    };
    // Limits of a rival's avatar download.
    static constexpr int kAvatarTimeLimitMs = 10'000;
    static constexpr std::size_t kAvatarMaxBytes = 512u << 10;
    static constexpr int kAvatarMaxSide = 1024;
    static constexpr float kLocalAvatarWaitSeconds = 15;

    static NetworkManager* Instance();

    engine::Ptr<engine::Texture2D> playerImage;
    std::array<engine::Ptr<engine::Texture2D>, 3> rivalPlayerImage;
    std::array<std::optional<platform::Participant>, 3> rivalPlayerParticipant;
    std::optional<MatchRequest> matchRequest;

    std::function<void()> _OnLoadedLocalUserIamage;
    std::function<void(std::string providedID)> _OnLoadedRivalIamage;
    std::function<void(std::string id)> _OnPeerConnected;
    std::function<void(bool success)> _OnRoomConnected;

    void Init() override { ResetBattleInfo(); }
    void InitializeNetwork();
    void SetEventRecvFunction(PacketHeader packetHeader, std::function<void(std::string)> handler) override;
    void ResetBattleInfo() override;
    void ConnectRoom(GamePlayMode gamePlayMode);
    void LeaveRoom(bool isAllStop) override;
    void StopMatchSearch() {}
    // Sends one message (JSON text) to every participant, reliably; nothing without a connected
    // room or against the AI opponent.
    void SendPacket(const std::string& message) override;
    void SendLoadingCompelte();
    void OnRecvLoadingComplete(std::string text);
    // Downloads a rival's avatar (http or https only, within a time and a size limit) into the
    // rival slot that holds providedID.
    void LoadRivalUserImage(const std::string& imageURL, const std::string& providedID);

    // The rival slot of the message being handled (its sender's), or -1 outside a handler.
    int ReceivingSlot() const { return receivingSlot_; }
    // The rival slot seated under a participant id, or -1.
    int SeatOf(const std::string& participantId) const;

    // The room's listener.
    void OnRoomSetupProgress(float percent) override;
    void OnRoomConnected(bool success) override;
    void OnLeftRoom() override;
    void OnParticipantLeft(const platform::Participant& participant) override { (void)participant; }
    void OnPeersConnected(const std::vector<std::string>& participantIds) override;
    void OnPeersDisconnected(const std::vector<std::string>& participantIds) override;
    void OnRealTimeMessageReceived(const std::string& senderId, const platform::Bytes& data) override;
    bool ShouldReinviteDisconnectedPlayer(const platform::Participant& participant) override {
        (void)participant;
        return true;
    }

    static void Describe(engine::TypeInfo<NetworkManager>& t) {
        t.Field("playerID", &NetworkManager::playerID).Field("playerProvidedID", &NetworkManager::playerProvidedID);
    }

protected:
    void Awake() override { InitializeNetwork(); }

private:
    bool AgainstAI() const;
    void Dispatch(int slot, PacketHeader header, const std::string& text);
    engine::Co WaitForLocalAvatar();
    void TakeRivalAvatar(const std::string& providedID, std::unique_ptr<engine::Texture2D> texture);

    int receivingSlot_ = -1;
    // Downloaded avatars, kept while a slot's image may point at them.
    std::unique_ptr<engine::Texture2D> localAvatar_;
    std::array<std::unique_ptr<engine::Texture2D>, 3> rivalAvatars_;

    static inline engine::Ptr<NetworkManager> _instance;
};

}  // namespace game
