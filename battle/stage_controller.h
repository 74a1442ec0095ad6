// The component on each stage-level object: it runs the zombies of one battle. It sets up the
// wave for the play mode, spawns zombies on a random timer each physics step (weighted kinds
// and paths, pooled zombies re-used), fires the survivor cards' near and far shots, makes the
// versus boss and runs its guard cycle, applies boss shots, counts deaths, decides when a stage
// is cleared or lost, stops or clears the zombies at the end, and places the tutorial zombie.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/waypoint_path.h"
#include "engine/core/behaviour.h"
#include "foundation/data/game_enums.h"
#include "foundation/data/stage_data.h"
#include "foundation/data/zombie_group_data.h"

namespace game {

class MapGimmickController;
class TntBombController;
class ZombieMoveController;

class StageController : public engine::Behaviour {
public:
    // Zombies a single-player or mini-game stage keeps at most; the other modes make more.
    static constexpr int kMaxPooledZombies = 24;

    StageData stageData;
    engine::Ptr<TntBombController> tntBombController;
    std::vector<engine::Ptr<ZombieMoveController>> zombieContainers;
    engine::Ptr<ZombieMoveController> bossZombieContainer;
    engine::Ptr<engine::GameObject> walkers;
    std::vector<int> zombieMovePathPer;
    std::vector<engine::Ptr<engine::WaypointPath>> zombieMovePath;
    engine::Ptr<engine::WaypointPath> bossZombieMovePath;
    int zombieCreateCount = 0;
    float zombieCreateDelayTime_Min = 0;
    float zombieCreateDelayTime_Max = 0;
    float zombieScale = 1.2f;
    int speedZombieProbability = 0;
    int fatZombieProbability = 0;
    int test1ZombieProbability = 0;
    int test2ZombieProbability = 0;
    int test3ZombieProbability = 0;
    bool isStart = false;
    float zombieTime = 0;
    float zombieCreatedTime = 0;
    int currentLiveZombie = 0;
    float survivorsShotTimeShort = 0;
    float survivorsShotTimeLong = 0;
    bool isSurvivorsShotShort = false;
    bool isSurvivorsShotLong = false;
    std::vector<ZombieGroupData> zombieGroupDatas;
    int infinitiModeWaveIndex = 0;
    int multiModeWaveIndex = 0;
    std::vector<std::array<int, 2>> pathPerDatase;  // (path index, percent), by percent
    bool isBossDefenceReady = false;
    bool isBossDefenceIdle = false;
    float bossDefenseCurrentTime = 0;
    bool isMultiEndGame = false;
    float tntWarringDistance = 400;
    engine::Ptr<engine::GameObject> barricade;
    std::vector<engine::Ptr<MapGimmickController>> mapGimmickController;
    engine::Vector3 tutorialZombiePosition{0.5f, 42.4f, -205.0f};
    bool isTutorial = false;

    void Init(const StageData& stageData);
    void GameStart();
    void GameContinueStart();
    void ZombieDie(ZombieType zombieType);
    void CheckLiveZombie();
    void BossShoot(bool isAIShoot, int damege, int bossHP, bool isMultiRecv, bool isHeadShot);
    void BossDefense(bool isStart);
    void DestroyBarricade();
    void DestroyBoss();
    void DestroyMiniGame();
    void isStageTutorialClear();
    static int Compare(const std::array<int, 2>& a, const std::array<int, 2>& b);

    // One spawn (the physics step calls it on the spawn timer).
    void CreateWalker();

    static void Describe(engine::TypeInfo<StageController>& t);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    // The wave row of the mode: its count, delays and zombie group.
    void ReadWave(const ModeGameData& wave);
    void ReadWave(int zombieCount, float delayMin, float delayMax, int zombieGroupIndex);
    void NextWave();
    const ZombieGroupData& PickGroupRow();
    engine::WaypointPath* PickPath();
    ZombieMoveController* FindPooled(const ZombieGroupData& row) const;
    ZombieMoveController* MakeZombie(const char* templatePath);
    void MakeBoss();
    void MakeTutorialZombie();
    void StepSurvivorShots(float step);
    void SurvivorShot(bool isShort);
    void StepBossGuard(float step);
    engine::Co BossDefenseStart();
    engine::Co BossDefenseEnd();
    void DestroyActiveWalkers();
    static void ApplySpeedRule(ZombieMoveController& zombie);
};

}  // namespace game
