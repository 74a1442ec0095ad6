/*
 * Keeps the versus seats and moves messages between the room and the screens. A rival's data is
 * spread over parallel arrays here and in Common, with the same index k for the same rival, and
 * ResetBattleInfo empties them together. An incoming message is parsed, matched to a seat by its
 * sender, given that seat's name and handed to the handler for its kind; outgoing ones pass
 * through SendPacket. Both directions are shut while isConnected is false or the AI is the
 * opponent. InitializeNetwork fills the handler table, and screens then replace entries.
 */
#include "versus/network_manager.h"

#include <chrono>

#include "engine/core/coroutine.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/util/debug.h"
#include "foundation/util/persistent_instance.h"
#include "lobby/main_lobby_controller.h"
#include "platform/platform.h"
#include "versus/lobby_multi_view_container.h"
#include "versus/multi_ai_manager.h"
#include "versus/versus_packets.h"

namespace game {

namespace {

// Null when the platform is not configured; callers then skip the room call and still update their
// own state.
platform::RealTimeRooms* Rooms() {
    return platform::IsConfigured() ? &platform::Current().GameServices().RealTime() : nullptr;
}

bool IsWebAddress(const std::string& url) {
    auto startsWith = [&url](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Shared by the local and the rival avatars, so both obey the same side limit; callers must handle
// a null result.
std::unique_ptr<engine::Texture2D> DecodeAvatar(const platform::Bytes& bytes) {
    return engine::Texture2D::Decode(bytes, nullptr, NetworkManager::kAvatarMaxSide);
}

}  // namespace

NetworkManager* NetworkManager::Instance() { return PersistentInstance(_instance, "NetworkManager"); }

void NetworkManager::InitializeNetwork() {
    isRivalLoadingComplete.fill(false);
    for (std::string& name : rivalPlayerID) name.clear();
    // The table outlives every instance: a second one keeps the handlers the screens installed.
    if (!packetEventHandlers.empty()) return;
    // Kinds without a screen get a handler that does nothing, so their messages are ignored. The
    // loop relies on the kinds being consecutive from StartPacket to EmoticonChat; one added
    // outside that range has no entry until SetEventRecvFunction gives it one.
    for (int kind = engine::ToInt(PacketHeader::StartPacket); kind <= engine::ToInt(PacketHeader::EmoticonChat); ++kind)
        packetEventHandlers[static_cast<PacketHeader>(kind)] = [](std::string) {};
    // The table can outlive this object, so the handler holds a Ptr and tests it rather than
    // capturing a bare this.
    engine::Ptr<NetworkManager> self(this);
    packetEventHandlers[PacketHeader::LoadingComplete] = [self](std::string text) {
        if (self) self->OnRecvLoadingComplete(std::move(text));
    };
    ResetBattleInfo();
}

// One handler per kind, the newest replacing the last. Installing one for LoadingComplete
// displaces the built-in handler that runs the start handshake.
void NetworkManager::SetEventRecvFunction(PacketHeader packetHeader, std::function<void(std::string)> handler) {
    packetEventHandlers[packetHeader] = std::move(handler);
}

// Clears the rivals and the match flags but leaves the local player's identity, avatar and the
// handlers. The image pointers are nulled while rivalAvatars_ still owns the textures, which are
// freed when a later avatar takes the slot.
void NetworkManager::ResetBattleInfo() {
    isSendLoadingCompelte = false;
    for (int k = 0; k < 3; ++k) {
        isRivalLoadingComplete[k] = false;
        rivalPlayerProvidedID[k].clear();
        rivalPlayerID[k].clear();
        rivalPlayerImage[k] = nullptr;
        rivalPlayerParticipant[k].reset();
        Common::rivalUserInfo[k].reset();
        Common::isSaveMultiRivalUserInfo[k] = false;
    }
    isPlayerEndGame.fill(false);
    isConnected = false;
}

void NetworkManager::ConnectRoom(GamePlayMode gamePlayMode) {
    GameManager::Instance()->gamePlayMode = gamePlayMode;
    // Prepared, never submitted: there is no room service, so the AI opponent takes the seat.
    matchRequest = MatchRequest{};
    // SendPacket leaves the room when this is off, so it must be on for the whole match.
    // isConnected is not touched here; OnRoomConnected sets it.
    isFindingMatch = true;
}

void NetworkManager::LeaveRoom(bool isAllStop) {
    (void)isAllStop;
    if (platform::RealTimeRooms* rooms = Rooms()) rooms->LeaveRoom();
    // A report through OnLeftRoom that comes after this finds isConnected false and raises no
    // _OnDisconnected, so leaving on purpose is not announced as a lost connection.
    isConnected = false;
    ResetBattleInfo();
    isFindingMatch = false;
}

bool NetworkManager::AgainstAI() const { return MultiAIManager::Instance()->isMultiAIStart; }

void NetworkManager::SendPacket(const std::string& message) {
    if (!isConnected || AgainstAI()) return;
    // Connected but no longer in a match: the message is dropped and the room is left instead.
    if (!isFindingMatch) {
        LeaveRoom(false);
        return;
    }
    if (platform::RealTimeRooms* rooms = Rooms()) rooms->SendMessageToAll(true, platform::Bytes(message.begin(), message.end()));
}

void NetworkManager::SendLoadingCompelte() {
    if (!isConnected || AgainstAI()) return;
    Packet_LoadingCompelte packet;
    packet.displayPlayerId = playerID;
    SendPacket(WritePacket(packet));
    // Tells OnRecvLoadingComplete that this side has reported, so it does not answer each rival's
    // message with another one.
    isSendLoadingCompelte = true;
}

// The start handshake: a rival's report makes this side send its own if it has not yet, then marks
// the rival's seat. The match starts once all seated rivals are marked.
void NetworkManager::OnRecvLoadingComplete(std::string text) {
    if (!isConnected || AgainstAI()) return;
    if (!isSendLoadingCompelte) SendLoadingCompelte();
    PacketReadResult read = ReadPacket(text);
    const auto* packet = read.packet ? std::get_if<Packet_LoadingCompelte>(&*read.packet) : nullptr;
    if (!packet) return;
    int occupied = 0, loaded = 0;
    // Empty seats are not counted, so a match with fewer than three rivals can start. With two
    // seated, the first report gives loaded 1 against occupied 2 and waits; the second gives 2 and
    // 2 and goes on. With no rival seated it does not start.
    for (int k = 0; k < 3; ++k) {
        if (rivalPlayerID[k].empty()) continue;
        ++occupied;
        if (rivalPlayerID[k] == packet->displayPlayerId) isRivalLoadingComplete[k] = true;
        loaded += isRivalLoadingComplete[k] ? 1 : 0;
    }
    if (occupied == 0 || loaded != occupied) return;
    MainLobbyController* lobby = MainLobbyController::_instance.get();
    engine::GameObject* panelObject = lobby ? lobby->lobbyMultiViewContainer.get() : nullptr;
    if (LobbyMultiViewContainer* panel = panelObject ? panelObject->GetComponent<LobbyMultiViewContainer>() : nullptr)
        StartCoroutine(panel->StartPlay());
}

// Vacant seats hold an empty id and are skipped, so an empty participant id matches none of them.
int NetworkManager::SeatOf(const std::string& participantId) const {
    for (int k = 0; k < 3; ++k)
        if (!rivalPlayerProvidedID[k].empty() && rivalPlayerProvidedID[k] == participantId) return k;
    return -1;
}

void NetworkManager::OnRealTimeMessageReceived(const std::string& senderId, const platform::Bytes& data) {
    if (!isConnected || AgainstAI()) return;
    const std::string text(data.begin(), data.end());
    PacketReadResult read = ReadPacket(text);
    if (!read.packet) {
        // A kind that is no member is logged the way every enumeration read by name is.
        Debug::LogError(read.unknownKind ? read.error : "Versus message from \"" + senderId + "\" dropped: " + read.error);
        return;
    }
    // The seat comes from the room's sender id, so a participant who was never seated, or whose
    // seat has been cleared, cannot reach a handler.
    const int slot = SeatOf(senderId);
    if (slot < 0) {
        Debug::LogError("Versus message dropped: its sender \"" + senderId + "\" holds no seat");
        return;
    }
    // The room says who sent it; a name in the body could be anyone's.
    SetDisplayPlayerId(*read.packet, rivalPlayerID[slot]);
    // The text is written again from the parsed packet, so handlers get the seated name set above
    // and not the bytes as received.
    Dispatch(slot, HeaderOf(*read.packet), WritePacket(*read.packet));
}

void NetworkManager::Dispatch(int slot, PacketHeader header, const std::string& text) {
    auto handler = packetEventHandlers.find(header);
    if (handler == packetEventHandlers.end() || !handler->second) return;
    // ReceivingSlot is valid only while the handler runs. A handler that goes on later, in a
    // coroutine for example, must copy the slot first.
    receivingSlot_ = slot;
    // A copy: the handler may install another one for its own kind.
    std::function<void(std::string)> handle = handler->second;
    handle(text);
    receivingSlot_ = -1;
}

void NetworkManager::LoadRivalUserImage(const std::string& imageURL, const std::string& providedID) {
    if (!IsWebAddress(imageURL)) {
        Debug::LogError("Rival avatar not loaded: \"" + imageURL.substr(0, 200) + "\" is no http(s) address");
        // Refused before any request is made; the logged address is cut to 200 characters because
        // its length is not ours to choose.
        return;
    }
    if (!platform::IsConfigured()) return;
    platform::HttpOptions options;
    options.timeLimit = std::chrono::milliseconds(kAvatarTimeLimitMs);
    // 512 << 10 is 524,288 bytes.
    options.maxBodyBytes = kAvatarMaxBytes;
    // The reply can come after this object is gone, so the callback tests the Ptr. It keeps the
    // participant id and not the slot, because the seat may be cleared or given to someone else
    // during the download.
    engine::Ptr<NetworkManager> self(this);
    platform::Current().Http().Get(
        imageURL,
        [self, providedID](const platform::HttpResult& result) {
            NetworkManager* network = self.get();
            if (!network) return;
            if (!result.Succeeded()) {
                Debug::LogError("Rival avatar not loaded: " + result.errorText);
                return;
            }
            std::unique_ptr<engine::Texture2D> texture = DecodeAvatar(result.body);
            if (!texture) {
                Debug::LogError("Rival avatar not loaded: the reply is no image of at most " +
                                std::to_string(kAvatarMaxSide) + " pixels a side");
                return;
            }
            network->TakeRivalAvatar(providedID, std::move(texture));
        },
        options);
}

void NetworkManager::TakeRivalAvatar(const std::string& providedID, std::unique_ptr<engine::Texture2D> texture) {
    const int slot = SeatOf(providedID);
    // The rival left during the download: the texture is freed on return and no listener is
    // called.
    if (slot < 0) return;
    // This frees the slot's previous texture, so the pointer must be renewed right after it,
    // before the listener can read it.
    rivalAvatars_[slot] = std::move(texture);
    rivalPlayerImage[slot] = rivalAvatars_[slot].get();
    if (_OnLoadedRivalIamage) _OnLoadedRivalIamage(providedID);
}

// --- The room's reports -----------------------------------------------------------------------

void NetworkManager::OnRoomSetupProgress(float percent) {
    (void)percent;
    // The percentage is unused; the report serves as the cue to fetch the local avatar.
    StartCoroutine(WaitForLocalAvatar());
}

engine::Co NetworkManager::WaitForLocalAvatar() {
    float waited = 0;
    auto avatar = []() -> const platform::Bytes* {
        return platform::IsConfigured() ? &platform::Current().GameServices().LocalUser().avatarPng : nullptr;
    };
    // Looks once a frame until the avatar's bytes arrive, for about 15 seconds at most. The
    // platform is asked again each time, so the wait also ends if it is no longer configured.
    while (avatar() && avatar()->empty() && waited < kLocalAvatarWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    const platform::Bytes* bytes = avatar();
    if (!bytes || bytes->empty()) co_return;
    std::unique_ptr<engine::Texture2D> texture = DecodeAvatar(*bytes);
    if (!texture) {
        Debug::LogError("The local avatar is no readable image");
        co_return;
    }
    // Ownership moves before playerImage is set and the listener called, so the listener finds the
    // new picture in place.
    localAvatar_ = std::move(texture);
    playerImage = localAvatar_.get();
    if (_OnLoadedLocalUserIamage) _OnLoadedLocalUserIamage();
}

void NetworkManager::OnRoomConnected(bool success) {
    // Set before the callback, so a handler can send at once; SendPacket drops messages while it
    // is false.
    isConnected = success;
    if (_OnRoomConnected) _OnRoomConnected(success);
}

// Passes the ids on without seating anyone; the seats are filled elsewhere.
void NetworkManager::OnPeersConnected(const std::vector<std::string>& participantIds) {
    if (!_OnPeerConnected) return;
    for (const std::string& id : participantIds) _OnPeerConnected(id);
}

void NetworkManager::OnPeersDisconnected(const std::vector<std::string>& participantIds) {
    for (const std::string& id : participantIds) {
        // The local player's own id in the list means this side lost the room. The loop still goes
        // on, so rivals named in the same report are handled too.
        if (id == playerProvidedID) {
            isConnected = false;
            if (_OnDisconnected) _OnDisconnected();
            continue;
        }
        const int k = SeatOf(id);
        if (k < 0) continue;
        // Called before the seat is cleared, because the rival's name is read from it. Afterwards
        // SeatOf no longer finds the rival and the handshake stops counting the seat; the image
        // and user info stay until ResetBattleInfo.
        if (_OnDisconnectedRival) _OnDisconnectedRival(rivalPlayerID[k]);
        rivalPlayerProvidedID[k].clear();
        rivalPlayerID[k].clear();
        rivalPlayerParticipant[k].reset();
        isRivalLoadingComplete[k] = false;
    }
}

void NetworkManager::OnLeftRoom() {
    // Keeps _OnDisconnected from firing again when the loss was already reported through
    // OnPeersDisconnected.
    if (!isConnected) return;
    isConnected = false;
    if (_OnDisconnected) _OnDisconnected();
}

}  // namespace game
