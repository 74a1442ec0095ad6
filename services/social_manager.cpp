/*
 * Turns totals in the player's profile into achievement unlocks and leaderboard scores. Initialize
 * has to run first, once the tables are loaded, because it fills the records and board names that
 * the two update calls read. Both update calls read the shared profile afresh and return at once
 * when nobody is signed in or no profile is set. A record's isComplete flag is the only memory
 * between calls, and it keeps an unlock from being sent again.
 */
#include "services/social_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "platform/platform.h"

namespace game {

namespace {

platform::GameServices& Services() { return platform::Current().GameServices(); }

// Stages whose medal is `lowest` or better; a stage without a medal counts for none.
int MedalsAtLeast(const UserInfo& profile, MedalType lowest) {
    // The comparison relies on the medal values rising from bronze to gold. Size stands for no
    // medal and is ruled out first, so its number never takes part: gold, Size, bronze gives 2
    // counted from bronze and 1 counted from gold.
    return static_cast<int>(std::count_if(profile.currentMedalTypes.begin(), profile.currentMedalTypes.end(),
                                          [lowest](MedalType medal) {
                                              return medal != MedalType::Size &&
                                                     static_cast<int>(medal) >= static_cast<int>(lowest);
                                          }));
}

int OwnedCardKinds(const UserInfo& profile) {
    // Counts kinds, not copies: holdings of 3, 0 and 1 give 2.
    return static_cast<int>(std::count_if(profile.survivors.begin(), profile.survivors.end(), [](int n) { return n > 0; }));
}

}  // namespace

SocialManager* SocialManager::Instance() {
    if (SocialManager* cached = _instance.get()) return cached;
    engine::GameObject* holder = engine::GameObject::Create("SocialManager");
    engine::DontDestroyOnLoad(holder);
    _instance = holder->AddComponent<SocialManager>();
    return _instance.get();
}

void SocialManager::Initialize() {
    const GameDataBase& data = GameDataBase::GetInstance();
    // Starting from empty keeps a second call from doubling the rows. The new records begin with
    // isComplete false, so achievements whose rule still holds are sent again by the next update.
    socialAchievementDatas.clear();
    // The braces fill each record by position, so the values must stay in the order of the
    // struct's fields.
    for (const AchievementData& row : data.achievementDatase)
        socialAchievementDatas.emplace_back(
            row.name, SocialAchievementData{row.type, row.socialId, row.iosCode, row.aosCode, row.completeValue, false});
    const std::vector<LeaderboardData>& boards = data.leaderboardDatase;
    // A table with fewer than two rows leaves the name empty instead of being read past its end.
    LEADERBOARD_NAME_1 = boards.size() > 0 ? boards[0].name : "";
    LEADERBOARD_NAME_2 = boards.size() > 1 ? boards[1].name : "";
}

const SocialManager::SocialAchievementData* SocialManager::Find(const std::string& name) const {
    // Scans from the front, so the first of two rows with the same name wins. The pointer leads
    // into the vector and must not be kept across another Initialize.
    for (const auto& [key, record] : socialAchievementDatas)
        if (key == name) return &record;
    return nullptr;
}

bool SocialManager::SocialAchievementData::UpdateDataValue(const UserInfo& profile) const {
    switch (achievementType) {
        case SocialAchievementType::StageClear: return profile.currentStageIndex >= completeValue;
        case SocialAchievementType::Mark_BronzeSkull:
            return MedalsAtLeast(profile, MedalType::Mark_BronzeSkull) >= completeValue;
        case SocialAchievementType::Mark_SilverSkull:
            return MedalsAtLeast(profile, MedalType::Mark_SilverSkull) >= completeValue;
        case SocialAchievementType::Mark_GoldSkull: return MedalsAtLeast(profile, MedalType::Mark_GoldSkull) >= completeValue;
        case SocialAchievementType::SurvivorBuy:
            // Both conditions must hold: enough kinds owned does not count until the stage index
            // has reached the one that unlocks the menu.
            return profile.currentStageIndex >= GameDataBase::GetInstance().survivorMenuUnLockStageIndex &&
                   OwnedCardKinds(profile) >= completeValue;
        // The two first-time rules are plain flags in the profile and ignore completeValue.
        case SocialAchievementType::FirstKill: return profile.achievementFirstKill;
        case SocialAchievementType::FirstDamage: return profile.achievementFirstDamage;
        default: return false;
    }
}

void SocialManager::UpdateAchievementDatas() {
    if (!Services().IsAuthenticated() || !Common::mainUserInfo) return;
    for (auto& [name, record] : socialAchievementDatas) {
        // The flag is tested first, so a finished record costs no new count over the profile.
        if (record.isComplete || !record.UpdateDataValue(*Common::mainUserInfo)) continue;
        record.isComplete = true;
        Services().UnlockAchievement(record.androidId);
    }
}

void SocialManager::UpdateLeaderBoard(GamePlayMode gamePlayMode) {
    if (!Services().IsAuthenticated() || !Common::mainUserInfo) return;
    // Modes other than these two report nothing.
    if (gamePlayMode == GamePlayMode::Infiniti)
        Services().ReportScore(Common::mainUserInfo->infinitiModeBestScore, LEADERBOARD_NAME_1);
    else if (gamePlayMode == GamePlayMode::Multi)
        Services().ReportScore(Common::mainUserInfo->multiPlayCount, LEADERBOARD_NAME_2);
}

}  // namespace game
