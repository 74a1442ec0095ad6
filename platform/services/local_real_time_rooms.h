// Real-time rooms that never find a match: a quick-game request reports its first setup progress
// and then waits for ever, so the versus mode always seats its AI opponent.
#pragma once

#include "platform/services/game_services.h"
#include "platform/services/service_context.h"

namespace platform {

class LocalRealTimeRooms : public RealTimeRooms {
public:
    LocalRealTimeRooms(ServiceContext& context, const GameServices& services) : context_(context), services_(services) {}

    void CreateQuickGame(int minOpponents, int maxOpponents, int variant,
                         std::shared_ptr<RealTimeRoomListener> listener) override;
    void LeaveRoom() override;
    void SendMessageToAll(bool reliable, const Bytes& data) override;
    bool IsRoomConnected() const override { return false; }
    Participant GetSelf() const override;
    std::vector<Participant> GetConnectedParticipants() const override { return {}; }

private:
    ServiceContext& context_;
    const GameServices& services_;
    std::shared_ptr<RealTimeRoomListener> listener_;
};

}  // namespace platform
