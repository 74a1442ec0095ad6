// Achievement and leaderboard rows of the game services.
#pragma once

#include <string>

#include "foundation/data/game_enums.h"

namespace game {

// A forward declaration is enough here because DataRow is only taken by reference.
class DataRow;

struct AchievementData {
    int index = 0;
    std::string name;
    // Size is 7, one past FirstDamage, so a record not filled from a row matches no real
    // achievement type.
    SocialAchievementType type = SocialAchievementType::Size;
    std::string socialId;
    std::string iosCode;
    std::string aosCode;
    int completeValue = 0;

    static AchievementData FromRow(const DataRow& row);
};

struct LeaderboardData {
    int index = 0;
    std::string name;
    std::string iosCode;
    std::string aosCode;

    static LeaderboardData FromRow(const DataRow& row);
};

}  // namespace game
