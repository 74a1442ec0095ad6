/*
 * Checks that SocialManager turns the achievement and leaderboard tables into records and sends
 * unlocks and scores to the game services. Each test changes the tables or the profile, calls an
 * update and counts the lines in the platform's call log. Nothing is sent before LoginManager has
 * signed in, so most tests do that first. Initialize copies the tables into records, so a changed
 * table has no effect until it runs again.
 */
#include <gtest/gtest.h>

#include "foundation/data/game_data_base.h"
#include "foundation/profile/user_info.h"
#include "foundation/startup/common.h"
#include "services/login_manager.h"
#include "services/social_manager.h"
#include "tests/services/services_world.h"

namespace game {
namespace {

using platform::ServiceAnswer;
using platform::ServiceDecision;

class SocialTest : public testing::ServicesWorld {
protected:
    // The base fixture loads the tables that Initialize reads, and the profile has to exist before
    // profile() dereferences it.
    void SetUp() override {
        ServicesWorld::SetUp();
        Common::mainUserInfo = std::make_shared<UserInfo>();
        profile().Init();
        social().Initialize();
    }

    SocialManager& social() { return *SocialManager::Instance(); }
    UserInfo& profile() { return *Common::mainUserInfo; }
    GameDataBase& data() { return GameDataBase::GetInstance(); }

    // With no answer queued, the script lets the sign-in succeed within the three frames. Its
    // calls are cleared so that tests see only their own.
    void SignIn() {
        LoginManager::Instance()->Initialize();
        Step(3);
        ASSERT_TRUE(LoginManager::Instance()->IsSignedIn());
        ClearCalls();
    }
    // The achievement table replaced by one row of `type` with `completeValue`.
    void OnlyAchievement(SocialAchievementType type, int completeValue) {
        data().achievementDatase = {AchievementData{0, "ACH", type, "social.ach", "ios.ach", "aos.ach", completeValue}};
        social().Initialize();
    }
    int Unlocks(const std::string& id) { return CallCount("gameServices.UnlockAchievement(" + id + ")"); }
};

TEST_F(SocialTest, RecordsAndLeaderboardIdsComeFromTheTablesInOrder) {
    ASSERT_EQ(social().socialAchievementDatas.size(), data().achievementDatase.size());
    for (size_t i = 0; i < data().achievementDatase.size(); ++i) {
        const AchievementData& row = data().achievementDatase[i];
        const auto& [name, record] = social().socialAchievementDatas[i];
        EXPECT_EQ(name, row.name);
        EXPECT_EQ(record.androidId, row.aosCode);
        EXPECT_EQ(record.achievementId, row.socialId);
        EXPECT_EQ(record.completeValue, row.completeValue);
        EXPECT_FALSE(record.isComplete);
    }
    EXPECT_EQ(social().LEADERBOARD_NAME_1, data().leaderboardDatase.at(0).name);
    EXPECT_EQ(social().LEADERBOARD_NAME_2, data().leaderboardDatase.at(1).name);

    // With one row left, the second name must become empty and not keep the value from the first
    // Initialize.
    data().leaderboardDatase.resize(1);
    social().Initialize();
    EXPECT_EQ(social().LEADERBOARD_NAME_2, "");
}

// Each case is tried just short of its threshold, then at it. The update after the unlock must
// send nothing, because the record is already complete.
TEST_F(SocialTest, EachRuleUnlocksWhenItsThresholdIsReached) {
    struct Case {
        const char* name;
        SocialAchievementType type;
        int completeValue;
        std::function<void(UserInfo&)> below, reached;
    };
    // Writes the medals over the first stages; Size stands for no medal. For silver with threshold
    // 2, bronze, gold and Size count as 1 and stay below, while silver, gold and Size count as 2.
    auto medals = [](std::vector<MedalType> m) {
        return [m](UserInfo& p) { std::copy(m.begin(), m.end(), p.currentMedalTypes.begin()); };
    };
    using M = MedalType;
    const int survivorGate = data().survivorMenuUnLockStageIndex;
    const std::vector<Case> cases = {
        {"stage clear", SocialAchievementType::StageClear, 3, [](UserInfo& p) { p.currentStageIndex = 2; },
         [](UserInfo& p) { p.currentStageIndex = 3; }},
        {"bronze counts every medal", SocialAchievementType::Mark_BronzeSkull, 3,
         medals({M::Mark_BronzeSkull, M::Size, M::Mark_GoldSkull}),
         medals({M::Mark_BronzeSkull, M::Mark_SilverSkull, M::Mark_GoldSkull})},
        {"silver counts silver and gold", SocialAchievementType::Mark_SilverSkull, 2,
         medals({M::Mark_BronzeSkull, M::Mark_GoldSkull, M::Size}),
         medals({M::Mark_SilverSkull, M::Mark_GoldSkull, M::Size})},
        {"gold counts gold only", SocialAchievementType::Mark_GoldSkull, 2,
         medals({M::Mark_GoldSkull, M::Mark_SilverSkull}), medals({M::Mark_GoldSkull, M::Mark_GoldSkull})},
        {"survivor kinds once the menu is open", SocialAchievementType::SurvivorBuy, 2,
         [survivorGate](UserInfo& p) {
             // Both setups have two survivors with a value above 0, which meets the threshold of
             // 2. Here the stage one short of the gate is what holds the unlock back.
             p.currentStageIndex = survivorGate - 1;
             p.survivors[0] = p.survivors[1] = 1;
         },
         [survivorGate](UserInfo& p) {
             p.currentStageIndex = survivorGate;
             p.survivors[0] = 1;
             p.survivors[1] = 2;
         }},
        {"first kill", SocialAchievementType::FirstKill, 1, [](UserInfo&) {},
         [](UserInfo& p) { p.achievementFirstKill = true; }},
        {"first damage", SocialAchievementType::FirstDamage, 1, [](UserInfo&) {},
         [](UserInfo& p) { p.achievementFirstDamage = true; }},
    };
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile().Init();
        OnlyAchievement(c.type, c.completeValue);
        // All cases share the ID aos.ach, so an unlock from the case before would be counted
        // again.
        ClearCalls();
        c.below(profile());
        social().UpdateAchievementDatas();
        EXPECT_EQ(Unlocks("aos.ach"), 0);
        c.reached(profile());
        social().UpdateAchievementDatas();
        social().UpdateAchievementDatas();
        EXPECT_EQ(Unlocks("aos.ach"), 1) << "unlocked once per process";
        EXPECT_TRUE(social().Find("ACH")->isComplete);
    }
}

TEST_F(SocialTest, AThresholdOfZeroHoldsAtOnceAndARestartAsksAgain) {
    SignIn();
    for (SocialAchievementType type : {SocialAchievementType::StageClear, SocialAchievementType::Mark_GoldSkull}) {
        OnlyAchievement(type, 0);
        ClearCalls();
        social().UpdateAchievementDatas();
        EXPECT_EQ(Unlocks("aos.ach"), 1);
        // Completion is kept only in the records, so rebuilding them forgets it. The log is not
        // cleared in between, hence 2 and not 1.
        social().Initialize();  // a new data load rebuilds the records
        social().UpdateAchievementDatas();
        EXPECT_EQ(Unlocks("aos.ach"), 2);
    }
}

TEST_F(SocialTest, NothingIsTestedOrSentWhileSignedOutAndTheNextCallCatchesUp) {
    // Queued before Initialize, because that call starts the sign-in which takes this answer.
    Queue(ServiceDecision::SignIn, ServiceAnswer::Fail("no"));
    LoginManager::Instance()->Initialize();
    Step(3);
    ASSERT_FALSE(LoginManager::Instance()->IsSignedIn());
    OnlyAchievement(SocialAchievementType::FirstKill, 1);
    profile().achievementFirstKill = true;
    profile().infinitiModeBestScore = 900;
    ClearCalls();
    social().UpdateAchievementDatas();
    social().UpdateLeaderBoard(GamePlayMode::Infiniti);
    EXPECT_TRUE(Calls().empty());
    // If the signed-out call marked the record complete, the update after the later sign-in would
    // skip it and the unlock would be lost.
    EXPECT_FALSE(social().Find("ACH")->isComplete);

    LoginManager::Instance()->LoginCheck(nullptr, nullptr, "", true);
    Step(3);
    ClearCalls();
    social().UpdateAchievementDatas();
    EXPECT_EQ(Unlocks("aos.ach"), 1);
}

// Infiniti sends the best score to the first leaderboard and Multi sends multiPlayCount to the
// second. Comparing the whole log also proves that Single and Mini send nothing.
TEST_F(SocialTest, TheEndlessBestAndTheVersusWinsGoToTheirLeaderboards) {
    SignIn();
    profile().infinitiModeBestScore = 12345;
    profile().multiPlayCount = 7;
    social().UpdateLeaderBoard(GamePlayMode::Infiniti);
    social().UpdateLeaderBoard(GamePlayMode::Multi);
    social().UpdateLeaderBoard(GamePlayMode::Single);
    social().UpdateLeaderBoard(GamePlayMode::Mini);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"gameServices.ReportScore(" + social().LEADERBOARD_NAME_1 + " 12345)",
                                                 "gameServices.ReportScore(" + social().LEADERBOARD_NAME_2 + " 7)"}));
}

}  // namespace
}  // namespace game
