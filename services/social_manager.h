// Achievements and leaderboards (foundation/ports/social.h): one record per row of the achievement
// table, tested against the profile whenever a caller asks, and unlocked at the game services the
// first time its rule holds in this process; the endless mode's best score and the versus wins go
// to the two leaderboards. Nothing is tested or sent while the player is not signed in; the next
// call after sign-in catches up, since the rules read the profile's totals.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "foundation/data/game_enums.h"
#include "foundation/ports/social.h"

namespace game {

class UserInfo;

class SocialManager : public engine::Behaviour, public Social {
public:
    struct SocialAchievementData {
        SocialAchievementType achievementType = SocialAchievementType::Size;
        std::string achievementId;
        std::string iOSId;
        std::string androidId;  // the id unlocked at the game services
        int completeValue = 0;
        bool isComplete = false;

        bool UpdateDataValue(const UserInfo& profile) const;
    };

    // Creates its persistent object on first use, without looking for one in the scene.
    static SocialManager* Instance();

    // Keyed by the row's name, in the table's order.
    std::vector<std::pair<std::string, SocialAchievementData>> socialAchievementDatas;
    std::string LEADERBOARD_NAME_1;  // the endless mode's best score
    std::string LEADERBOARD_NAME_2;  // the versus wins

    // Builds the records and the leaderboard ids from the loaded tables, dropping earlier ones.
    void Initialize();
    void UpdateAchievementDatas() override;
    void UpdateLeaderBoard(GamePlayMode gamePlayMode) override;

    const SocialAchievementData* Find(const std::string& name) const;

private:
    static inline engine::Ptr<SocialManager> _instance;
};

}  // namespace game
