/*
 * Accepts room requests but connects no one: a request is answered with a first progress report,
 * or with a failed connection when offline or signed out. The listener is held from
 * CreateQuickGame until LeaveRoom, and its reports go through the context's Later.
 */
#include "platform/services/local_real_time_rooms.h"

namespace platform {

void LocalRealTimeRooms::CreateQuickGame(int minOpponents, int maxOpponents, int variant,
                                         std::shared_ptr<RealTimeRoomListener> listener) {
    context_.Record("gameServices", "CreateQuickGame",
                    std::to_string(minOpponents) + "-" + std::to_string(maxOpponents) + " variant " + std::to_string(variant));
    listener_ = std::move(listener);
    // The queued report holds the listener weakly, so it is skipped if the room is left and the
    // listener released before it runs.
    std::weak_ptr<RealTimeRoomListener> weak = listener_;
    bool reachable = !context_.IsOffline() && services_.IsAuthenticated();
    context_.Later([weak, reachable] {
        auto listener = weak.lock();
        if (!listener) return;
        if (reachable)
            listener->OnRoomSetupProgress(0.0f);
        else
            listener->OnRoomConnected(false);
    });
}

void LocalRealTimeRooms::LeaveRoom() {
    context_.Record("gameServices", "LeaveRoom");
    if (!listener_) return;
    // Moving the pointer out empties the member, so a second LeaveRoom reports nothing. The strong
    // capture keeps the listener alive until OnLeftRoom has run.
    std::shared_ptr<RealTimeRoomListener> listener = std::move(listener_);
    context_.Later([listener] { listener->OnLeftRoom(); });
}

void LocalRealTimeRooms::SendMessageToAll(bool reliable, const Bytes& data) {
    // Without a connected room there is no one to send to.
    context_.Record("gameServices", "SendMessageToAll",
                    std::string(reliable ? "reliable " : "unreliable ") + std::to_string(data.size()) + " bytes");
}

Participant LocalRealTimeRooms::GetSelf() const {
    const UserProfile& user = services_.LocalUser();
    return Participant{"p_self", user.name, user.id, false};
}

}  // namespace platform
