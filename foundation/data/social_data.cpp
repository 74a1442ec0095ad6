/*
 * Turns achievement and leaderboard rows into records. Both iosCode and aosCode are read whatever
 * the platform, which leaves the choice between them to the code that uses the record.
 */
#include "foundation/data/social_data.h"

#include "foundation/data/data_row.h"

namespace game {

AchievementData AchievementData::FromRow(const DataRow& row) {
    AchievementData d;
    d.index = row.Int("index");
    d.name = row.Text("name");
    // Replaces the Size placeholder that a default record starts with.
    d.type = row.Member<SocialAchievementType>("type");
    d.socialId = row.Text("socialId");
    d.iosCode = row.Text("iosCode");
    d.aosCode = row.Text("aosCode");
    d.completeValue = row.Int("completeValue");
    return d;
}

LeaderboardData LeaderboardData::FromRow(const DataRow& row) {
    LeaderboardData d;
    d.index = row.Int("index");
    d.name = row.Text("name");
    d.iosCode = row.Text("iosCode");
    d.aosCode = row.Text("aosCode");
    return d;
}

}  // namespace game
