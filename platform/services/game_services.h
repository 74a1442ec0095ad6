// The game-services layer: sign-in and the local user, achievements, leaderboards, saved games
// and real-time rooms. Every report arrives on the main thread.
#pragma once

#include "engine/core/enum_names.h"
#include "platform/result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class SignInKind { Automatic, UserStarted };

struct SignInListener {
    std::function<void()> succeeded{};
    std::function<void(const std::string& reason)> failed{};
};

struct UserProfile {
    std::string name;
    std::string id;
    Bytes avatarPng;  // empty while there is no avatar
};

// ---- Saved games ----

ENGINE_ENUM(SavedGameStatus, Success, TimeoutError, AuthenticationError, BadInputError, InternalError)

struct SavedGameMetadata {
    std::string name;
    bool isOpen = false;
    std::int64_t lastModifiedUtcMilliseconds = 0;  // 0 for a game never written
};

class SavedGames {
public:
    // The largest content a saved game holds.
    static constexpr std::size_t kMaxDataBytes = 3u << 20;

    using OpenCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameStatus, const Bytes&)>;

    virtual ~SavedGames() = default;

    // Opens (or creates) the saved game; when the services hold several versions, one is picked.
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback onOpened) = 0;

    // Replaces the content of an open saved game, which is closed afterwards.
    virtual void CommitUpdate(const SavedGameMetadata& game, const Bytes& data, OpenCallback onCommitted) = 0;

    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback onRead) = 0;
};

// ---- Real-time rooms ----

struct Participant {
    std::string participantId;
    std::string displayName;
    std::string playerId;
    bool isConnected = false;
};

class RealTimeRoomListener {
public:
    virtual ~RealTimeRoomListener() = default;
    virtual void OnRoomSetupProgress(float percent) = 0;
    virtual void OnRoomConnected(bool success) = 0;
    virtual void OnLeftRoom() = 0;
    virtual void OnParticipantLeft(const Participant& participant) = 0;
    virtual void OnPeersConnected(const std::vector<std::string>& participantIds) = 0;
    virtual void OnPeersDisconnected(const std::vector<std::string>& participantIds) = 0;
    virtual void OnRealTimeMessageReceived(const std::string& senderId, const Bytes& data) = 0;
    virtual bool ShouldReinviteDisconnectedPlayer(const Participant& participant) = 0;
};

class RealTimeRooms {
public:
    virtual ~RealTimeRooms() = default;

    virtual void CreateQuickGame(int minOpponents, int maxOpponents, int variant,
                                 std::shared_ptr<RealTimeRoomListener> listener) = 0;
    virtual void LeaveRoom() = 0;
    virtual void SendMessageToAll(bool reliable, const Bytes& data) = 0;
    virtual bool IsRoomConnected() const = 0;
    virtual Participant GetSelf() const = 0;
    virtual std::vector<Participant> GetConnectedParticipants() const = 0;
};

// ---- The layer ----

class GameServices {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual bool IsAuthenticated() const = 0;
    virtual void SetSignInListener(SignInListener listener) = 0;
    virtual void Authenticate(SignInKind kind) = 0;  // reports through the listener
    virtual const UserProfile& LocalUser() const = 0;

    virtual void UnlockAchievement(const std::string& achievementId, Completion done = {}) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done = {}) = 0;

    virtual SavedGames& SavedGame() = 0;
    virtual RealTimeRooms& RealTime() = 0;
};

}  // namespace platform
