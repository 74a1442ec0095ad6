// Achievements and leaderboards. SocialManager (services/) implements it; app/ installs it. By
// default the battle's reports are accepted and nothing is sent or shown.
#pragma once

#include "foundation/ports/port.h"
#include "foundation/startup/game_manager.h"

namespace game {

class Social {
public:
    virtual ~Social() = default;

    virtual void UpdateLeaderBoard(GamePlayMode gamePlayMode) { (void)gamePlayMode; }
    virtual void UpdateAchievementDatas() {}
    // The platform's own leaderboard and achievement screens.
    virtual void ShowLeaderboardUI() {}
    virtual void ShowAchievementsUI() {}
};

}  // namespace game
