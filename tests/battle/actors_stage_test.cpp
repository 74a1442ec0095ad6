// The stage controller: waves by mode, spawning with weighted kinds and paths, the pool and its
// cap, the tutorial, survivor shots, the versus boss's guard and shots, the end of a wave.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/barrel_map_gimmick_controller.h"
#include "tests/battle/actors_world.h"

namespace game::testing {
namespace {

// Base for the stage tests: it loads a plain stage but leaves Init to the test, so a test can
// change the mode, the scale or the data first.
class StageTest : public ActorsWorld {
protected:
    void SetUp() override {
        ActorsWorld::SetUp();
        LoadStage();
    }
    // Hands out the database's own row. A test that wants other numbers copies it first, as the
    // quick stage below does.
    const StageData& FirstStage() const { return GameDataBase::GetInstance().stageDatase.at(0); }
    // Makes a row whose prefab name is the enum's own name, so a test picks a kind by its type
    // alone.
    static ZombieGroupData Row(ZombieType type, int probability) {
        ZombieGroupData row;
        row.zombieType = type;
        row.prefName = std::string(engine::EnumName(type));
        row.dieSoundName = "std_zombie_die";
        row.probability = probability;
        return row;
    }
    // Counts zombies switched on in the scene. Pooled ones stay in zombieContainers but inactive,
    // so this can be lower than the container's size.
    int ActiveZombies() const {
        int n = 0;
        for (const auto& z : stage->zombieContainers) n += z && z->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Spawns once and puts the zombie back into the pool at once; returns what was spawned.
    ZombieMoveController* SpawnAndPool() {
        // Refilled on every call, so thousands of spawns in a row never use up the wave.
        stage->zombieCreateCount = 100;
        stage->CreateWalker();
        // The first active zombie is taken to be the new one. That holds only if no other zombie
        // is active when this is called, which switching each one off again ensures between calls.
        for (const auto& z : stage->zombieContainers)
            if (z && z->gameObject().activeSelf()) {
                z->gameObject().SetActive(false);
                return z.get();
            }
        return nullptr;
    }
};

TEST_F(StageTest, FirstZombieComesOnTheFirstStepAndTheLastDeathClearsTheStage) {
    stage->Init(FirstStage());
    EXPECT_EQ(stage->currentLiveZombie, 10);
    EXPECT_FALSE(stage->isStart);
    stage->GameStart();
    // The spawn timer does not delay the first zombie: one frame after GameStart it exists, and
    // the count still owed drops from 10 to 9.
    Step();
    ASSERT_EQ(stage->zombieContainers.size(), 1u);
    EXPECT_EQ(stage->zombieCreateCount, 9);
    EXPECT_FLOAT_EQ(stage->zombieContainers[0]->transform().localScale().x, stage->zombieScale);

    // The guard limits the run to 2000 frames, so a stage that never clears fails the check below
    // instead of hanging the test.
    for (int guard = 0; guard < 2000 && stage->isStart; ++guard) {
        Step();
        for (const auto& z : stage->zombieContainers)
            if (z && z->gameObject().activeSelf() && !z->isDie) z->HitBullet(10000);
    }
    EXPECT_FALSE(stage->isStart) << "cleared";
    EXPECT_EQ(stage->currentLiveZombie, 0);
    EXPECT_EQ(stage->zombieCreateCount, 0);
    EXPECT_LE(stage->zombieContainers.size(), 10u) << "dead zombies were re-used";
}

TEST_F(StageTest, TheStageStaysUnclearedWhileAnyZombieLivesAfterTheLastSpawn) {
    // A copy, so the shared database row keeps its own count and delays.
    StageData quick = FirstStage();
    quick.zombieCount = 3;
    // Equal minimum and maximum take the chance out of the delay. Three zombies at 0.1 s apart are
    // all out well within the half second below.
    quick.zombieCreateDelayTimeMin = quick.zombieCreateDelayTimeMax = 0.1f;
    stage->Init(quick);
    stage->GameStart();
    StepFor(0.5f);
    ASSERT_EQ(stage->zombieCreateCount, 0);
    ASSERT_EQ(ActiveZombies(), 3);
    for (int alive = 3; alive > 0; --alive) {
        EXPECT_TRUE(stage->isStart) << alive << " alive";
        // Kills one zombie per round and stops. Dead ones stay active while they fade, so isDie is
        // needed to find one that is still alive.
        for (const auto& z : stage->zombieContainers)
            if (z && z->gameObject().activeSelf() && !z->isDie) {
                z->HitBullet(10000);
                break;
            }
        Step();
        EXPECT_EQ(stage->currentLiveZombie, alive - 1);
    }
    EXPECT_FALSE(stage->isStart) << "cleared once the last one died";
}

TEST_F(StageTest, PooledZombieComesBackWholeAndUntinted) {
    // Must be set before the spawn, which takes its size and hit flash from it: 1.5 gives a flash
    // scale of 1.7.
    stage->zombieScale = 1.5f;
    stage->Init(FirstStage());
    stage->zombieGroupDatas = {Row(ZombieType::Zombie_Normal, 100)};
    // Two spawns are owed: the first makes the zombie and the second has to bring the same one
    // back.
    stage->zombieCreateCount = 2;
    stage->CreateWalker();
    ZombieMoveController* zombie = stage->zombieContainers[0].get();
    EXPECT_FLOAT_EQ(zombie->hitScale.x, 1.7f) << "the flash grows it a little past the stage's scale";
    // Remembered before any hit, because the hit tint and the death fade both change the colour
    // that the re-used zombie must get back.
    const engine::Color skin = ColorOf(*zombie);
    StepFor(0.5f);
    zombie->HitBullet(10000);
    // Long enough for the death and the fade to finish; the zombie becomes free for re-use only
    // once it is inactive.
    StepFor(3.0f);
    ASSERT_FALSE(zombie->gameObject().activeSelf());
    EXPECT_EQ(ColorOf(*zombie).a, 0.0f) << "faded out";

    stage->CreateWalker();
    ASSERT_EQ(stage->zombieContainers.size(), 1u) << "re-used, not made";
    EXPECT_TRUE(zombie->gameObject().activeSelf());
    EXPECT_EQ(ColorOf(*zombie), skin);
    EXPECT_FALSE(zombie->isDie);
    EXPECT_FLOAT_EQ(zombie->hp, zombie->defaultHp);
    EXPECT_EQ(zombie->transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    StepFor(0.5f);
    EXPECT_LT(zombie->transform().position().z, 40.0f) << "walking again";
}

TEST_F(StageTest, GroupRowFallsBackToTheLastNormalRowThenTheFirst) {
    stage->Init(FirstStage());
    // A probability of 0 never wins a roll, so the first two cases reach the fallback: the normal
    // row if there is one, otherwise the first row. In the third, Fat and Normal would both win,
    // and Fat is taken because it comes first.
    struct Case {
        std::vector<ZombieGroupData> rows;
        ZombieType expected;
    } cases[] = {
        {{Row(ZombieType::Zombie_Speed, 0), Row(ZombieType::Zombie_Normal, 0), Row(ZombieType::Zombie_Fat, 0)},
         ZombieType::Zombie_Normal},
        {{Row(ZombieType::Zombie_Speed, 0), Row(ZombieType::Zombie_Fat, 0)}, ZombieType::Zombie_Speed},
        {{Row(ZombieType::Zombie_Speed, 0), Row(ZombieType::Zombie_Fat, 100), Row(ZombieType::Zombie_Normal, 100)},
         ZombieType::Zombie_Fat},
    };
    for (const Case& c : cases) {
        stage->zombieGroupDatas = c.rows;
        // Repeated because the choice is random: a wrong row picked now and then would slip
        // through a single spawn.
        for (int i = 0; i < 20; ++i) {
            ZombieMoveController* zombie = SpawnAndPool();
            ASSERT_NE(zombie, nullptr);
            EXPECT_EQ(zombie->zombieType, c.expected);
        }
    }
}

TEST_F(StageTest, GroupRowsAreTriedInOrderEachWithItsOwnRoll) {
    stage->Init(FirstStage());
    stage->zombieGroupDatas = {Row(ZombieType::Zombie_Speed, 30), Row(ZombieType::Zombie_Fat, 60),
                               Row(ZombieType::Zombie_Normal, 100)};
    std::map<ZombieType, int> counts;
    const int spawns = 3000;
    for (int i = 0; i < spawns; ++i) ++counts[SpawnAndPool()->zombieType];
    // Rolls run from 1 to 99. Speed wins 30 of them, about 0.303. Fat gets a fresh roll only when
    // Speed has lost: 0.697 * 60/99 is about 0.422. Normal takes the remaining 0.275.
    const double speed = 30.0 / 99, fat = (1 - speed) * 60.0 / 99;
    // Over 3000 spawns a share strays by about 0.009 at most in one standard deviation, so 0.03
    // leaves room for chance and still tells the expected shares apart.
    EXPECT_NEAR(counts[ZombieType::Zombie_Speed] / double(spawns), speed, 0.03);
    EXPECT_NEAR(counts[ZombieType::Zombie_Fat] / double(spawns), fat, 0.03);
    EXPECT_NEAR(counts[ZombieType::Zombie_Normal] / double(spawns), 1 - speed - fat, 0.03);
}

class StagePathTest : public StageTest {
protected:
    // Takes the percents as JSON text, in the order A, B, C. SetUp has already loaded a plain
    // stage; this loads another with three paths, so Init and the zombie row have to be set again
    // here.
    void LoadPaths(const std::string& percents) {
        LoadStage(R"(, "zombieMovePathPer": )" + percents + R"(, "zombieMovePath": ["@pa", "@pb", "@pc"])",
                  Path("A", "pa", -10) + ", " + Path("B", "pb", 0) + ", " + Path("C", "pc", 10));
        stage->Init(FirstStage());
        stage->zombieGroupDatas = {Row(ZombieType::Zombie_Normal, 100)};
    }
    // A straight path of two waypoints at a fixed x, from z 50 to z 0. The id is what
    // zombieMovePath refers to.
    static std::string Path(const std::string& name, const std::string& id, int x) {
        return R"({"name": ")" + name + R"(", "id": ")" + id + R"(", "components": [{"type": "WaypointPath"}],
                   "children": [{"name": "W0", "position": [)" + std::to_string(x) + R"(, 0, 50]},
                                {"name": "W1", "position": [)" + std::to_string(x) + R"(, 0, 0]}]})";
    }
    // Names the path of each spawned zombie and turns the counts into fractions. A path never
    // chosen has no entry, and reading it with [] gives 0.
    std::map<std::string, double> Shares(int spawns) {
        std::map<std::string, int> counts;
        for (int i = 0; i < spawns; ++i) ++counts[SpawnAndPool()->pathContainer->gameObject().name()];
        std::map<std::string, double> shares;
        for (const auto& [name, n] : counts) shares[name] = n / double(spawns);
        return shares;
    }
};

TEST_F(StagePathTest, TiedPercentsShareTheirRolls) {
    LoadPaths("[50, 50, 100]");
    // Unlike the zombie rows, the paths share a single roll. 1 to 50 falls to the tied A and B, 25
    // rolls each on average, and 51 to 99 leaves 49 for C.
    auto shares = Shares(3000);
    EXPECT_NEAR(shares["A"], 25.0 / 99, 0.03);
    EXPECT_NEAR(shares["B"], 25.0 / 99, 0.03);
    EXPECT_NEAR(shares["C"], 49.0 / 99, 0.03);
}

TEST_F(StagePathTest, RollAboveEveryPercentFallsBackToTheLowest) {
    LoadPaths("[60, 30, 30]");  // sorted: B 30, C 30, A 60; rolls 61..99 fall back to B or C
    auto shares = Shares(3000);
    // Rolls 1 to 30 go to B or C, 31 to 60 to A, and the 39 rolls above 60 go back to the lowest
    // pair: 30 + 39 = 69.
    EXPECT_NEAR(shares["A"], 30.0 / 99, 0.03);
    EXPECT_NEAR(shares["B"] + shares["C"], 69.0 / 99, 0.03);
    // The difference of two random shares varies more than one share does, hence the wider
    // tolerance.
    EXPECT_NEAR(shares["B"], shares["C"], 0.05);
}

TEST_F(StageTest, SinglePlayerKeepsAtMostTwentyFourEndlessModeMakesMore) {
    stage->Init(FirstStage());
    stage->zombieGroupDatas = {Row(ZombieType::Zombie_Normal, 100)};
    stage->zombieCreateCount = 100;
    for (int i = 0; i < 24; ++i) stage->CreateWalker();
    ASSERT_EQ(ActiveZombies(), 24);
    // The 25th call meets the cap of 24 active zombies. It adds nothing and leaves the count at
    // 100 - 24 = 76.
    stage->CreateWalker();
    EXPECT_EQ(stage->zombieContainers.size(), 24u);
    EXPECT_EQ(stage->zombieCreateCount, 76) << "the skipped spawn is still owed";

    // The mode is changed without a new Init, so the cap has to be decided at the time of each
    // spawn.
    GameManager::Instance()->gamePlayMode = GamePlayMode::Infiniti;
    stage->zombieCreateCount = 100;
    stage->CreateWalker();
    EXPECT_EQ(stage->zombieContainers.size(), 25u);
}

TEST_F(StageTest, EndlessWavesFollowOneAnotherAndTheLastRepeats) {
    nlohmann::json document = MinimalGameData();
    // Copied before the first row is changed, then given its own index and count. The two waves
    // differ in size, 2 and 3, so the checks can tell which one is running.
    nlohmann::json second = document["InfinitiGameData"][0];
    document["InfinitiGameData"][0]["zombieCount"] = 2;
    second["index"] = 1;
    second["zombieCount"] = 3;
    document["InfinitiGameData"].push_back(second);
    LoadGameData(document);
    GameManager::Instance()->gamePlayMode = GamePlayMode::Infiniti;
    // The stage row is still passed in, but in this mode the count comes from the endless rows: 2,
    // not the stage's 10.
    stage->Init(FirstStage());
    EXPECT_EQ(stage->currentLiveZombie, 2);
    // The second spawn uses up wave 0 and moves on to wave 1 within the same call, without waiting
    // for any zombie to die.
    stage->CreateWalker();
    stage->CreateWalker();
    EXPECT_EQ(stage->infinitiModeWaveIndex, 1);
    EXPECT_EQ(stage->zombieCreateCount, 3);
    EXPECT_EQ(stage->currentLiveZombie, 3) << "replaced by the new row's count";
    // Uses up the last row. With no row after it the index stays at 1 and the count is filled up
    // to 3 again.
    for (int i = 0; i < 3; ++i) stage->CreateWalker();
    EXPECT_EQ(stage->infinitiModeWaveIndex, 1);
    EXPECT_EQ(stage->zombieCreateCount, 3);
}

TEST_F(StageTest, EndOfWaveStandsSinglePlayerZombiesAndRemovesTheOthers) {
    stage->Init(FirstStage());
    stage->zombieCreateCount = 3;
    for (int i = 0; i < 3; ++i) stage->CreateWalker();
    // In single player the wave is only halted: the zombies stay in the container and wait, so
    // that GameContinueStart can set the same ones walking again.
    stage->DestroyBarricade();
    EXPECT_EQ(stage->zombieContainers.size(), 3u);
    for (const auto& z : stage->zombieContainers) EXPECT_TRUE(z->waiting);
    stage->GameContinueStart();
    for (const auto& z : stage->zombieContainers) EXPECT_FALSE(z->waiting);

    GameManager::Instance()->gamePlayMode = GamePlayMode::Mini;
    stage->DestroyBarricade();
    // Gives the removal a frame to finish before the children of walkers are counted.
    Step();
    EXPECT_TRUE(stage->zombieContainers.empty());
    EXPECT_EQ(stage->walkers->transform().childCount(), 0);
    EXPECT_EQ(stage->currentLiveZombie, 0);
}

// Skips StageTest's SetUp and loads the stage itself, because the tutorial flag has to be cleared
// first and the scene needs a barrel.
class StageTutorialTest : public StageTest {
protected:
    void SetUp() override {
        ActorsWorld::SetUp();
        Common::mainUserInfo->isClearStageTuto = false;
        LoadStage(R"(, "mapGimmickController": ["@barrel"])",
                  R"({"name": "Barrel", "id": "barrel", "components": [{"type": "MapGimmickController", "gimmickType": "Bomb"}]})");
    }
};

TEST_F(StageTutorialTest, FirstStageRunsTheTutorialZombieAloneUntilCleared) {
    stage->Init(FirstStage());
    EXPECT_TRUE(stage->isTutorial);
    // The row's 10 zombies plus the tutorial one.
    EXPECT_EQ(stage->currentLiveZombie, 11);
    EXPECT_TRUE(stage->zombieContainers.empty());
    // The tutorial zombie hangs under walkers but is not entered in zombieContainers, so it is
    // reached through the transform here.
    ASSERT_EQ(stage->walkers->transform().childCount(), 1);
    auto* tutorial = stage->walkers->transform().GetChild(0)->gameObject().GetComponent<ZombieMoveController>();
    EXPECT_EQ(tutorial->zombieType, ZombieType::Zombie_Tutorial);
    EXPECT_EQ(tutorial->transform().localPosition(), engine::Vector3(0.5f, 42.4f, -205.0f));
    // The angle reads back in the range 0 to 360, so a turn of -140.69 degrees appears as 219.31.
    EXPECT_NEAR(tutorial->transform().localEulerAngles().y, 360 - 140.69f, 0.05f);
    EXPECT_FALSE(stage->mapGimmickController[0]->gameObject().activeSelf());
    stage->GameStart();
    StepFor(2.0f);
    EXPECT_TRUE(stage->zombieContainers.empty()) << "no spawning during the tutorial";

    // Despite its name this call acts: it ends the tutorial, shows the barrel at once and lets
    // spawning begin on the next frame.
    stage->isStageTutorialClear();
    EXPECT_TRUE(stage->mapGimmickController[0]->gameObject().activeSelf());
    Step();
    EXPECT_EQ(stage->zombieContainers.size(), 1u);
}

class SurvivorShotTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        GameManager& manager = *GameManager::Instance();
        // A chance of 100 takes luck out of the near shot. Its timer is 0.5 s, while 1000 s for
        // the far shot keeps that one out of the test.
        manager.totalSurvivorsShortPer = 100;
        manager.totalSurvivorsMinusTimeShort = 0.5f;
        manager.totalSurvivorsMinusTimeLong = 1000;
        // The first slot holds card 0; -1 marks an empty slot.
        Common::mainUserInfo->currentSurvivors = {0, -1, -1, -1, -1, -1};
        stage->Init(FirstStage());
        stage->zombieGroupDatas = {Row(ZombieType::Zombie_Fat, 100)};
        stage->zombieCreateCount = 1;
        stage->CreateWalker();
        target = stage->zombieContainers[0].get();
        // The zombie is paused and its zone flag set by hand, so the shot does not depend on how
        // far it has walked.
        target->Pause();
        target->isInShortZone = true;
        stage->isStart = true;
    }
    ZombieMoveController* target = nullptr;
};

TEST_F(SurvivorShotTest, NearShotHitsAZombieInItsZoneOnItsTimer) {
    const float hp = target->hp;
    // With a 0.5 s timer nothing may happen by 0.4 s, and exactly one shot has landed by 0.6 s.
    StepFor(0.4f);
    EXPECT_FLOAT_EQ(target->hp, hp);
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(target->hp, hp - GameDataBase::GetInstance().survivorCardDamageShort);
}

TEST_F(SurvivorShotTest, NoShotWithoutAChanceOrWithoutAnEquippedCard) {
    const float hp = target->hp;
    GameManager::Instance()->totalSurvivorsShortPer = 0;
    // Two seconds span several turns of the 0.5 s timer, so an unwanted shot would have had its
    // chance to show.
    StepFor(2.0f);
    EXPECT_FLOAT_EQ(target->hp, hp) << "a chance of 0 never beats a roll of 1 or more";
    // The chance goes back to 100, which leaves the missing card as the one reason for no shot.
    GameManager::Instance()->totalSurvivorsShortPer = 100;
    Common::mainUserInfo->currentSurvivors = {-1, -1, -1, -1, -1, -1};
    StepFor(2.0f);
    EXPECT_FLOAT_EQ(target->hp, hp) << "no card equipped, no card's shot";
}

class VersusBossTest : public StageTest {
protected:
    void SetUp() override {
        ActorsWorld::SetUp();
        LoadStage(R"(, "bossZombieMovePath": "@path")");
        // The mode and the boss's numbers must be in place before Init, which creates the boss
        // from them.
        GameManager::Instance()->gamePlayMode = GamePlayMode::Multi;
        GameDataBase& database = GameDataBase::GetInstance();
        database.multiBossHP = 5000;
        database.multiBossDefenseDelayTime = 5;
        database.multiBossDefenseIdleTime = 3;
        stage->Init(FirstStage());
        boss = stage->bossZombieContainer.get();
    }
    ZombieMoveController* boss = nullptr;
};

TEST_F(VersusBossTest, BossWalksGuardsAndWalksOnInItsCycle) {
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->hp, 5000);
    EXPECT_TRUE(stage->zombieContainers.empty()) << "the boss is kept apart";
    // No GameStart is called in this test. The first guard is due 5 s after Init, between the
    // checks at 4.9 and 5.1 s.
    StepFor(4.9f);
    EXPECT_FALSE(boss->isBossNoDamage) << "the cycle runs before the wave starts";
    StepFor(0.2f);
    EXPECT_TRUE(boss->isBossNoDamage);
    EXPECT_TRUE(boss->waiting);
    // 6.6 s: the boss has gone from raising its guard to holding it, and the 3 s of idle time
    // belong to this part.
    StepFor(1.5f);
    EXPECT_TRUE(stage->isBossDefenceIdle);
    StepFor(3.2f);  // 9.8 s: 3 s of guard are over, the walk blends back in
    EXPECT_TRUE(boss->isBossNoDamage);
    StepFor(0.3f);  // 10.1 s
    EXPECT_FALSE(boss->isBossNoDamage);
    EXPECT_FALSE(boss->waiting);
    // The second walk is shorter than the first. Damage returns between 9.8 and 10.1 s and the
    // guard between 14.3 and 14.7 s, so the gap is under 4.9 s although the delay is 5.
    StepFor(4.2f);  // 14.3 s
    EXPECT_FALSE(boss->isBossNoDamage);
    StepFor(0.4f);  // 14.7 s: 4.6 s after walking on
    EXPECT_TRUE(boss->isBossNoDamage);
}

TEST_F(VersusBossTest, ShotsOnADeadBossDoNothing) {
    boss->HitBullet(10000);
    ASSERT_TRUE(boss->isDie);
    // Both values are taken after the death, so the checks compare against what the killing hit
    // left behind.
    const int live = stage->currentLiveZombie;
    const float hp = boss->hp;
    stage->BossShoot(false, 100, 0, false, false);
    stage->BossShoot(false, 100, 0, true, true);
    EXPECT_FLOAT_EQ(boss->hp, hp);
    EXPECT_EQ(stage->currentLiveZombie, live);
}

TEST_F(VersusBossTest, ReceivedShotsHurtTheGuardingBoss) {
    // Set by hand to save waiting for the cycle. The flag does not stop this shot: 5000 - 100 =
    // 4900.
    boss->isBossNoDamage = true;
    stage->BossShoot(false, 100, 0, true, false);
    EXPECT_FLOAT_EQ(boss->hp, 4900);
}

}  // namespace
}  // namespace game::testing
