// Game services on this machine: sign-in as the local player, achievements and best leaderboard
// scores kept in services/game_services.json, saved games as files, rooms that never connect.
#pragma once

#include "platform/services/game_services.h"
#include "platform/services/local_real_time_rooms.h"
#include "platform/services/local_saved_games.h"
#include "platform/services/service_context.h"

#include <map>
#include <set>

namespace platform {

class LocalGameServices : public GameServices {
public:
    static constexpr std::size_t kMaxAvatarBytes = 1u << 20;

    // `playerName` is the local user's display name; an avatar.png in the services folder (a PNG of
    // at most 1 MiB) is the avatar.
    LocalGameServices(ServiceContext& context, std::string playerName);

    bool IsAuthenticated() const override { return signedIn_; }
    void SetSignInListener(SignInListener listener) override { listener_ = std::move(listener); }
    void Authenticate(SignInKind kind) override;
    const UserProfile& LocalUser() const override { return user_; }

    void UnlockAchievement(const std::string& achievementId, Completion done = {}) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done = {}) override;

    SavedGames& SavedGame() override { return savedGames_; }
    RealTimeRooms& RealTime() override { return rooms_; }

    const std::set<std::string>& UnlockedAchievements() const { return achievements_; }
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;

private:
    void Load();
    bool Read(const nlohmann::json& state);
    void Save() const;
    void LoadAvatar();
    void Answer(const Completion& done, bool success);

    ServiceContext& context_;
    JsonStateFile file_;
    UserProfile user_;
    bool signedIn_ = false;
    SignInListener listener_;
    std::set<std::string> achievements_;
    std::map<std::string, std::int64_t> bestScores_;
    LocalSavedGames savedGames_;
    LocalRealTimeRooms rooms_;
};

}  // namespace platform
