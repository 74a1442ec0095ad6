/*
 * Runs one battle's zombies from set-up to end. Init reads the wave for the current mode; once
 * GameStart sets isStart, FixedUpdate spawns walkers at random intervals, reusing inactive ones
 * from zombieContainers, and fires the survivor shots. Deaths come back through ZombieDie, which
 * lowers currentLiveZombie and lets CheckLiveZombie end the game. zombieCreateCount holds what is
 * still to spawn, currentLiveZombie what is still to die. The versus boss and the tutorial zombie
 * stand outside zombieContainers. Awake has to run first, since it builds the path table that
 * spawning needs.
 */
#include "battle/stage_controller.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "battle/barrel_map_gimmick_controller.h"
#include "battle/bullet_hit_effect_controller.h"
#include "battle/in_game_controller.h"
#include "battle/player_controller.h"
#include "battle/tnt_bomb_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/render/material.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/versus_ai_rival.h"
#include "foundation/ports/versus_room.h"
#include "foundation/ports/versus_top_view.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/util/debug.h"

namespace game {

namespace {
constexpr float kHitEffectSeconds = 1.8f;
constexpr float kDefaultForceSpeed = 1.5f;
constexpr float kGuardStartSeconds = 1.5f;
constexpr float kGuardEndSeconds = 0.4f;
constexpr float kGuardEndBlendWeight = 3.0f;
constexpr float kGuardEndBlendSeconds = 0.3f;
// The tutorial zombie stands turned by the quaternion (0, -140, 0, 50), normalised.
const engine::Quaternion kTutorialZombieRotation = engine::Quaternion(0, -140, 0, 50).normalized();

GamePlayMode Mode() { return GameManager::Instance()->gamePlayMode; }

bool IsShowing(const engine::Ptr<engine::GameObject>& object) { return object && object->activeSelf(); }

// Object names of pooled zombies carry "(Clone)" once per copy.
bool SameTemplateName(std::string_view objectName, std::string_view prefName) {
    constexpr std::string_view kClone = "(Clone)";
    size_t at = 0;
    // `at` moves on only after it was found below the name's size, so it cannot pass the end,
    // where substr would throw. "Zombie_Fat(Clone)(Clone)" matches "Zombie_Fat"; "Zombie_Fat2"
    // leaves a character over and fails.
    for (size_t i = 0; i < prefName.size(); ++i, ++at) {
        while (objectName.substr(at, kClone.size()) == kClone) at += kClone.size();
        if (at >= objectName.size() || objectName[at] != prefName[i]) return false;
    }
    while (objectName.substr(at, kClone.size()) == kClone) at += kClone.size();
    return at == objectName.size();
}

// A negative entry is an empty slot, so a single card of 0 or more is enough; no profile counts as
// none.
bool HasEquippedSurvivor() {
    const UserInfo* user = Common::mainUserInfo.get();
    return user && std::any_of(user->currentSurvivors.begin(), user->currentSurvivors.end(),
                               [](int card) { return card >= 0; });
}
}  // namespace

// --- Set-up ---------------------------------------------------------------------------------

void StageController::Awake() {
    zombieContainers.clear();
    pathPerDatase.clear();
    for (size_t i = 0; i < zombieMovePathPer.size(); ++i)
        pathPerDatase.push_back({static_cast<int>(i), zombieMovePathPer[i]});
    // PickPath takes the first percent at or above its roll, so the table has to rise. Each entry
    // carries its path index along, which keeps the link to zombieMovePath: percents 100 and 30
    // become {1, 30}, {0, 100}.
    std::sort(pathPerDatase.begin(), pathPerDatase.end(),
              [](const std::array<int, 2>& a, const std::array<int, 2>& b) { return Compare(a, b) < 0; });
}

int StageController::Compare(const std::array<int, 2>& a, const std::array<int, 2>& b) {
    return a[1] < b[1] ? -1 : (a[1] > b[1] ? 1 : 0);
}

void StageController::Init(const StageData& data) {
    stageData = data;
    const GamePlayMode mode = Mode();
    const UserInfo* user = Common::mainUserInfo.get();
    // Needs a profile that has not cleared the tutorial, stage index 0 and Single mode. While it
    // is set, neither walkers nor survivor shots come.
    isTutorial = user && !user->isClearStageTuto && stageData.index == 0 && mode == GamePlayMode::Single;
    infinitiModeWaveIndex = multiModeWaveIndex = 0;
    // Has to come before ReadWave: outside Single mode this call sets both counts to 0 and would
    // wipe out a wave just read. In Single mode it keeps the pooled zombies, which the new stage
    // can reuse once they are inactive.
    DestroyBarricade();
    zombieGroupDatas.clear();
    isStart = false;
    isMultiEndGame = false;

    const GameDataBase& database = GameDataBase::GetInstance();
    if (mode == GamePlayMode::Infiniti) {
        if (auto row = database.infinitiGameDatase.find(0); row != database.infinitiGameDatase.end()) ReadWave(row->second);
    } else if (mode == GamePlayMode::Multi) {
        if (auto row = database.multiGameDatase.find(0); row != database.multiGameDatase.end()) ReadWave(row->second);
    } else {
        ReadWave(stageData.zombieCount, stageData.zombieCreateDelayTimeMin, stageData.zombieCreateDelayTimeMax,
                 stageData.zombieGroupIndex);
    }

    isSurvivorsShotShort = isSurvivorsShotLong = false;
    survivorsShotTimeShort = survivorsShotTimeLong = 0;

    if (mode == GamePlayMode::Multi) MakeBoss();
    for (const engine::Ptr<MapGimmickController>& barrel : mapGimmickController)
        if (barrel) barrel->GimmickReset();
    if (isTutorial) MakeTutorialZombie();
}

void StageController::ReadWave(const ModeGameData& wave) {
    ReadWave(wave.zombieCount, wave.zombieCreateDelayTimeMin, wave.zombieCreateDelayTimeMax, wave.zombieGroupIndex);
}

void StageController::ReadWave(int zombieCount, float delayMin, float delayMax, int zombieGroupIndex) {
    zombieGroupDatas = GameDataBase::GetInstance().GetZombieGroupDatas(zombieGroupIndex);
    // Unspawned zombies count as live too. With 20 in the wave, 5 spawned and 2 killed, 15 are
    // left to create and 18 to kill.
    currentLiveZombie = zombieCreateCount = zombieCount;
    zombieCreateDelayTime_Min = delayMin;
    zombieCreateDelayTime_Max = delayMax;
}

// A positive forceSpeed stands; otherwise a speed of 2 gives 2, and a speed of 0 gives 1.5.
void StageController::ApplySpeedRule(ZombieMoveController& zombie) {
    if (zombie.forceSpeed <= 0) zombie.forceSpeed = zombie.speed > 0 ? zombie.speed : kDefaultForceSpeed;
}

// Copies a template under walkers, which is where DestroyActiveWalkers looks later. A missing
// template, missing walkers or a template without the component is logged and gives null, so
// callers have to test the result.
ZombieMoveController* StageController::MakeZombie(const char* templatePath) {
    engine::GameObject* prototype = Common::ResourceLoad<engine::GameObject>(templatePath);
    if (!prototype || !walkers) {
        Debug::LogError(std::string("No zombie template at ") + templatePath);
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(prototype, &walkers->transform());
    auto* zombie = made->GetComponent<ZombieMoveController>();
    if (!zombie) {
        Debug::LogError(std::string("The template ") + templatePath + " has no ZombieMoveController");
        engine::Destroy(made);
    }
    return zombie;
}

// The boss goes into bossZombieContainer and not into zombieContainers, so FindPooled cannot hand
// it out as a walker. It is not added to currentLiveZombie either; its death ends the match
// through a branch of its own in ZombieDie.
void StageController::MakeBoss() {
    ZombieMoveController* boss = MakeZombie("Prefabs/Zombie/Zombie_Boss");
    if (!boss) return;
    boss->pathContainer = bossZombieMovePath;
    boss->transform().SetLocalPosition(engine::Vector3::zero());
    ApplySpeedRule(*boss);
    boss->defaultHp = boss->hp = static_cast<float>(GameDataBase::GetInstance().multiBossHP);
    boss->index = static_cast<int>(zombieContainers.size());
    boss->zombieType = ZombieType::Zombie_Boss;
    boss->dieSoundName = "std_zombie_die_boss";
    boss->OnStart();
    boss->StartMove();
    bossZombieContainer = boss;
}

void StageController::MakeTutorialZombie() {
    ++currentLiveZombie;
    ZombieMoveController* zombie = MakeZombie("Prefabs/Zombie/Zombie_Tutorial");
    if (zombie) {
        tutorialZombiePosition = engine::Vector3(0.5f, 42.4f, -205.0f);
        zombie->transform().SetLocalScale(engine::Vector3(zombieScale, zombieScale, zombieScale));
        zombie->transform().SetLocalPosition(tutorialZombiePosition);
        // The parts of this quaternion are not degrees. Divided by their length, about 148.7, they
        // are roughly (0, -0.94, 0, 0.34), a turn about y of 2 × atan(140 / 50), or some 141
        // degrees, in the negative direction.
        zombie->transform().SetLocalRotation(kTutorialZombieRotation);
        zombie->isRevival = zombie->isRevivalAnimPlaing = false;
        zombie->index = 0;
        zombie->zombieType = ZombieType::Zombie_Tutorial;
        zombie->dieSoundName = "std_zombie_die";
        zombie->OnStart();
    }
    for (const engine::Ptr<MapGimmickController>& barrel : mapGimmickController)
        if (barrel && barrel->gameObject().activeSelf()) barrel->gameObject().SetActive(false);
}

// Clearing the flag is what lets FixedUpdate spawn the wave; the barrels hidden by
// MakeTutorialZombie come back with it.
void StageController::isStageTutorialClear() {
    isTutorial = false;
    for (const engine::Ptr<MapGimmickController>& barrel : mapGimmickController)
        if (barrel && !barrel->gameObject().activeSelf()) barrel->gameObject().SetActive(true);
}

void StageController::GameStart() { isStart = true; }

void StageController::GameContinueStart() {
    isStart = true;
    // Undoes the pause that DestroyBarricade gives these zombies in Single mode while some are
    // left to kill.
    for (const engine::Ptr<ZombieMoveController>& zombie : zombieContainers)
        if (zombie) zombie->Resume();
    InGameController* hub = Common::InGameController();
    if (hub && IsShowing(hub->tntWarnigAlarmUI) && tntBombController) {
        tntBombController->isBomb = true;
        tntBombController->BombStart();
    }
}

// --- Each physics step ----------------------------------------------------------------------

void StageController::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    if (isStart) {
        if (zombieCreateCount > 0 && !isTutorial) {
            zombieTime += step;
            // A zombieCreatedTime of 0 spawns at once. After that a fresh delay is drawn for each
            // spawn: between 1 and 3 it might be 2.2, and the next walker comes once zombieTime
            // passes 2.2.
            if (zombieCreatedTime < zombieTime || zombieCreatedTime == 0) {
                zombieTime = 0;
                zombieCreatedTime = random().Range(zombieCreateDelayTime_Min, zombieCreateDelayTime_Max);
                CreateWalker();
            }
        }
        if (isStart && currentLiveZombie > 0 && Mode() != GamePlayMode::Multi && !isTutorial) StepSurvivorShots(step);
    }
    StepBossGuard(step);
}

// --- Spawning -------------------------------------------------------------------------------

const ZombieGroupData& StageController::PickGroupRow() {
    // Each row gets a roll of its own, in list order, and the first to pass wins, so a row's real
    // chance depends on those before it: 30 followed by 50 gives the second about 0.7 × 0.5 = 35%.
    for (const ZombieGroupData& row : zombieGroupDatas)
        if (random().Range(1, 100) <= row.probability) return row;
    // When every roll fails, the last Zombie_Normal row is used, or else the first row of the
    // list, which therefore must not be empty.
    for (auto row = zombieGroupDatas.rbegin(); row != zombieGroupDatas.rend(); ++row)
        if (row->zombieType == ZombieType::Zombie_Normal) return *row;
    return zombieGroupDatas.front();
}

// The percents work as rising thresholds, not as separate shares. With 30, 100 and 100, a roll of
// 25 takes the first path; a roll of 60 reaches 100, and one of the two tied paths is drawn.
engine::WaypointPath* StageController::PickPath() {
    const int roll = random().Range(1, 100);
    // Stays 0 when no percent reaches the roll, so with 20 and 50 a roll of 80 takes the path
    // marked 20.
    size_t candidate = 0;
    for (size_t i = 0; i < pathPerDatase.size(); ++i)
        if (pathPerDatase[i][1] >= roll) {
            candidate = i;
            break;
        }
    const int percent = pathPerDatase[candidate][1];
    int ties = 0;
    for (const std::array<int, 2>& entry : pathPerDatase) ties += entry[1] == percent ? 1 : 0;
    int pick = ties >= 2 ? random().Range(0, ties) : 0;
    for (const std::array<int, 2>& entry : pathPerDatase) {
        if (entry[1] != percent) continue;
        // Counts past the tied entries before the drawn one: a pick of 1 skips the first and stops
        // at the second.
        if (pick-- > 0) continue;
        const int pathIndex = entry[0];
        if (pathIndex < 0 || pathIndex >= static_cast<int>(zombieMovePath.size())) return nullptr;
        return zombieMovePath[static_cast<size_t>(pathIndex)].get();
    }
    return nullptr;
}

ZombieMoveController* StageController::FindPooled(const ZombieGroupData& row) const {
    const GamePlayMode mode = Mode();
    // In these two modes the type alone is not enough: the template name has to match too, so a
    // row does not get a walker made from another template.
    const bool byName = mode == GamePlayMode::Infiniti || mode == GamePlayMode::Multi;
    for (const engine::Ptr<ZombieMoveController>& entry : zombieContainers) {
        ZombieMoveController* zombie = entry.get();
        if (!zombie || zombie->zombieType != row.zombieType || zombie->gameObject().activeSelf()) continue;
        if (byName && !SameTemplateName(zombie->gameObject().name(), row.prefName)) continue;
        return zombie;
    }
    return nullptr;
}

void StageController::CreateWalker() {
    // Empty tables are data errors; without them there is nothing to spawn.
    if (zombieGroupDatas.empty() || pathPerDatase.empty()) return;
    const GamePlayMode mode = Mode();
    // The cap stops new copies only; pooled ones are still reused. When none is free,
    // zombieCreateCount stays as it is and the spawn is tried again after the next delay.
    const bool capped = static_cast<int>(zombieContainers.size()) >= kMaxPooledZombies &&
                        mode != GamePlayMode::Infiniti && mode != GamePlayMode::Multi;
    const ZombieGroupData& row = PickGroupRow();
    engine::WaypointPath* path = PickPath();

    if (ZombieMoveController* zombie = FindPooled(row)) {
        zombie->pathContainer = path;
        // Scale, position, colour and flags are set afresh because the object still carries those
        // of its last use.
        zombie->transform().SetLocalScale(engine::Vector3(zombieScale, zombieScale, zombieScale));
        zombie->transform().SetLocalPosition(engine::Vector3::zero());
        zombie->gameObject().SetActive(true);
        if (engine::Material* material = zombie->ZombieMaterial()) material->SetColor(zombie->SkinColor());
        zombie->onStart = true;
        zombie->isRevival = zombie->isRevivalAnimPlaing = false;
        zombie->dieSoundName = row.dieSoundName;
        zombie->Reset();
        zombie->OnStart();
        --zombieCreateCount;
    } else if (!capped) {
        const std::string templatePath = "Prefabs/Zombie/" + row.prefName;
        if (ZombieMoveController* made = MakeZombie(templatePath.c_str())) {
            made->pathContainer = path;
            made->transform().SetLocalScale(engine::Vector3(zombieScale, zombieScale, zombieScale));
            made->transform().SetLocalPosition(engine::Vector3::zero());
            ApplySpeedRule(*made);
            made->isRevival = made->isRevivalAnimPlaing = false;
            // Taken before emplace_back, so the index equals the slot this zombie gets. The list
            // is cleared as a whole and not entry by entry, so the two stay in step.
            made->index = static_cast<int>(zombieContainers.size());
            made->zombieType = row.zombieType;
            made->dieSoundName = row.dieSoundName;
            made->OnStart();
            made->StartMove();
            zombieContainers.emplace_back(made);
            --zombieCreateCount;
        }
    }
    // This may replace zombieGroupDatas, which `row` refers into, so `row` must not be used after
    // the call.
    NextWave();
}

// In the endless and versus modes the next wave is read as soon as the last walker of this one is
// created, without waiting for deaths. The index moves only if a following row exists, so the last
// wave repeats: with rows 0 to 4, wave 4 keeps coming.
void StageController::NextWave() {
    const GamePlayMode mode = Mode();
    const GameDataBase& database = GameDataBase::GetInstance();
    if (mode == GamePlayMode::Infiniti && zombieCreateCount < 1) {
        if (database.infinitiGameDatase.contains(infinitiModeWaveIndex + 1)) ++infinitiModeWaveIndex;
        if (auto row = database.infinitiGameDatase.find(infinitiModeWaveIndex); row != database.infinitiGameDatase.end())
            ReadWave(row->second);
    } else if (mode == GamePlayMode::Multi && zombieCreateCount <= 0) {
        if (database.multiGameDatase.contains(multiModeWaveIndex + 1)) ++multiModeWaveIndex;
        if (auto row = database.multiGameDatase.find(multiModeWaveIndex); row != database.multiGameDatase.end())
            ReadWave(row->second);
    }
}

// --- Survivor shots -------------------------------------------------------------------------

void StageController::StepSurvivorShots(float step) {
    const GameManager& manager = *GameManager::Instance();
    survivorsShotTimeShort += step;
    survivorsShotTimeLong += step;
    // Each range has its own clock, set back to 0 whether or not a shot follows, so a failed roll
    // costs another full wait.
    if (survivorsShotTimeShort > manager.totalSurvivorsMinusTimeShort) {
        survivorsShotTimeShort = 0;
        SurvivorShot(true);
    }
    if (survivorsShotTimeLong > manager.totalSurvivorsMinusTimeLong) {
        survivorsShotTimeLong = 0;
        SurvivorShot(false);
    }
}

void StageController::SurvivorShot(bool isShort) {
    // Keeps a second shot of the same range from starting inside this one. The early returns come
    // before it is set, so they cannot leave it stuck.
    bool& applying = isShort ? isSurvivorsShotShort : isSurvivorsShotLong;
    if (applying) return;
    const GameManager& manager = *GameManager::Instance();
    const float percent = isShort ? manager.totalSurvivorsShortPer : manager.totalSurvivorsLongPer;
    if (percent < static_cast<float>(random().Range(1, 100))) return;
    // The shot is the equipped cards' shot: the score popup shows one of them.
    if (!HasEquippedSurvivor()) return;
    applying = true;

    ZombieMoveController* target = nullptr;
    const int count = static_cast<int>(zombieContainers.size());
    // The picks are random, up to two per entry, so they can repeat and miss the only zombie that
    // fits; then no shot is fired. An empty list skips the loop, so no index is drawn from it.
    for (int attempt = 0; attempt < 2 * count && !target; ++attempt) {
        ZombieMoveController* zombie = zombieContainers[static_cast<size_t>(random().Range(0, count))].get();
        if (!zombie || !zombie->gameObject().activeSelf() || zombie->isDie || zombie->isRevivalAnimPlaing) continue;
        if (isShort ? zombie->isInShortZone : zombie->isInLongZone) target = zombie;
    }
    if (target) {
        SoundManager::Instance()->PlaySFX("gun_mosinnagant_shoot");
        SoundManager::Instance()->PlaySFX("std_zombie_hit");
        if (engine::GameObject* effect = Common::ResourceLoad<engine::GameObject>("Prefabs/Effect/BodyHitEffect")) {
            engine::GameObject* made = engine::Instantiate(effect, target->transform().position(), engine::Quaternion::identity());
            engine::Destroy(made, kHitEffectSeconds);
        }
        const GameDataBase& database = GameDataBase::GetInstance();
        target->HitAndScore(static_cast<float>(isShort ? database.survivorCardDamageShort : database.survivorCardDamageLong),
                            target->bodyShotScore, false, true);
    }
    applying = false;
}

// --- Versus boss ----------------------------------------------------------------------------

void StageController::StepBossGuard(float step) {
    ZombieMoveController* boss = bossZombieContainer.get();
    if (isMultiEndGame || Mode() != GamePlayMode::Multi || !boss || boss->isDie || isBossDefenceReady) return;
    const GameDataBase& database = GameDataBase::GetInstance();
    // One clock times both phases. With a delay of 10 and an idle time of 5, the guard starts
    // after 10 seconds, takes 1.5 to go up with the clock stopped, holds for 5 and then comes
    // down.
    bossDefenseCurrentTime += step;
    if (isBossDefenceIdle) {
        if (bossDefenseCurrentTime > static_cast<float>(database.multiBossDefenseIdleTime)) {
            // Reset here because isBossDefenceIdle stays set until BossDefenseEnd is through;
            // otherwise the next step would end the guard again.
            bossDefenseCurrentTime = 0;
            BossDefense(false);
        }
    } else if (bossDefenseCurrentTime > static_cast<float>(database.multiBossDefenseDelayTime)) {
        // Set before the coroutine starts, so the test at the top keeps later steps from raising
        // the guard twice.
        isBossDefenceReady = true;
        bossDefenseCurrentTime = 0;
        BossDefense(true);
    }
}

void StageController::BossDefense(bool isGuardStart) {
    StartCoroutine(isGuardStart ? BossDefenseStart() : BossDefenseEnd());
}

engine::Co StageController::BossDefenseStart() {
    ZombieMoveController* boss = bossZombieContainer.get();
    if (!boss) co_return;
    boss->isBossNoDamage = true;
    boss->Pause();
    SoundManager::Instance()->PlaySFX("std_bossdefence");
    if (boss->anim && boss->defenceReadyAnim) boss->anim->Play(boss->defenceReadyAnim->name());
    co_await engine::WaitForSeconds(kGuardStartSeconds);
    boss = bossZombieContainer.get();
    if (!boss || boss->isDie) co_return;
    if (boss->anim && boss->defenceIdleAnim) boss->anim->Play(boss->defenceIdleAnim->name());
    isBossDefenceReady = false;
    isBossDefenceIdle = true;
}

engine::Co StageController::BossDefenseEnd() {
    ZombieMoveController* boss = bossZombieContainer.get();
    if (!boss) co_return;
    if (boss->anim && boss->walkAnim)
        boss->anim->Blend(boss->walkAnim->name(), kGuardEndBlendWeight, kGuardEndBlendSeconds);
    co_await engine::WaitForSeconds(kGuardEndSeconds);
    boss = bossZombieContainer.get();
    if (!boss || boss->isDie) co_return;
    isBossDefenceReady = isBossDefenceIdle = false;
    // Comes after the 0.4 second wait, so isBossNoDamage still holds while the boss blends back to
    // walking.
    boss->isBossNoDamage = false;
    boss->Resume();
}

void StageController::BossShoot(bool isAIShoot, int damege, int bossHP, bool isMultiRecv, bool isHeadShot) {
    (void)bossHP;
    ZombieMoveController* boss = bossZombieContainer.get();
    // A shot that lands after the boss died would kill it, count it and end the match again.
    if (boss && boss->isDie) return;
    InGameController* hub = Common::InGameController();
    VersusTopView* topView = hub ? hub->multiTopViewContainer.get() : nullptr;
    // The rival's simulated shot misses on a draw of 0, before any score or effect. A hit first
    // credits the rival, then goes on to the damage below like any other shot.
    if (isAIShoot) {
        if (random().Range(0, 2) == 0) return;
        if (boss && topView)
            topView->UpdatePlayerScorePlus(Port<VersusRoom>::Get().rivalPlayerID[0],
                                           isHeadShot ? boss->headShotScore : boss->bodyShotScore);
    }
    if (!boss) return;
    const engine::Vector3 at = boss->transform().position();
    if (isHeadShot) {
        SoundManager::Instance()->PlaySFX("std_headshot");
        BulletHitEffectController::Instance()->OnHeadHitEffect(kHitEffectSeconds, at + engine::Vector3(0, 12, -3));
    } else {
        SoundManager::Instance()->PlaySFX("std_zombie_hit");
        const float a = static_cast<float>(random().Range(-2, 2));
        const float b = static_cast<float>(random().Range(5, 10));
        BulletHitEffectController::Instance()->OnBodyHitEffect(kHitEffectSeconds, at + engine::Vector3(a, b, -3));
    }
    if (isMultiRecv)
        boss->RecvHitBullet(static_cast<float>(damege));
    else
        boss->HitBullet(static_cast<float>(damege));
    if (topView) topView->UpdateBossHP(static_cast<int>(boss->hp));
}

// --- Deaths and the end ---------------------------------------------------------------------

void StageController::ZombieDie(ZombieType zombieType) {
    // Lowered before the calls that read it, so the HUD shows the new number and CheckLiveZombie
    // notices the last death.
    --currentLiveZombie;
    const GamePlayMode mode = Mode();
    InGameController* hub = Common::InGameController();
    if (hub && mode != GamePlayMode::Multi && mode != GamePlayMode::Mini)
        hub->UpdateEnemyCount(currentLiveZombie, stageData.zombieCount);
    CheckLiveZombie();
    VersusTopView* topView = hub ? hub->multiTopViewContainer.get() : nullptr;
    // isStartTimmer limits this to a match still being timed, so a boss killed after the clock
    // stopped does not end it again. topView is set only when hub is, so hub needs no test of its
    // own below.
    if (zombieType == ZombieType::Zombie_Boss && mode == GamePlayMode::Multi && topView && topView->isStartTimmer) {
        zombieCreateCount = currentLiveZombie = 0;
        topView->PauseTimmer();
        if (Port<VersusAiRival>::Get().isMultiAIStart) {
            Port<VersusRoom>::Get().isPlayerEndGame[0] = true;
            Port<VersusRoom>::Get().isPlayerEndGame[1] = true;
            hub->EndMulti(true, false);
        }
        DestroyBarricade();
    }
}

void StageController::CheckLiveZombie() {
    if (zombieCreateCount > 0 || currentLiveZombie > 0) return;
    InGameController* hub = Common::InGameController();
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    const bool playerLives = !player || player->currentHp > 0;
    if (playerLives) {
        const GamePlayMode mode = Mode();
        // NextWave supplies these modes with further waves, so an emptied one is no victory.
        if (mode == GamePlayMode::Infiniti || mode == GamePlayMode::Multi) return;
        if (hub) hub->GameClear();
    } else if (hub) {
        hub->GameOver();
    }
    DestroyBarricade();
}

// Stops the battle; the barricade field itself is not touched. Single mode keeps its zombies and
// counts, pausing the zombies if any are left to kill, so GameContinueStart can go on from there.
// Other modes destroy the pooled zombies, clear the list and zero the counts.
void StageController::DestroyBarricade() {
    isStart = false;
    const GamePlayMode mode = Mode();
    for (const engine::Ptr<ZombieMoveController>& entry : zombieContainers) {
        ZombieMoveController* zombie = entry.get();
        if (!zombie) continue;
        if (mode == GamePlayMode::Single) {
            if (currentLiveZombie > 0) zombie->Pause();
        } else if (mode != GamePlayMode::Multi || zombie->zombieType != ZombieType::Zombie_Boss) {
            engine::Destroy(&zombie->gameObject());
        }
    }
    if (mode == GamePlayMode::Single) return;
    zombieContainers.clear();
    zombieCreateCount = currentLiveZombie = 0;
}

// Works from the scene and not from the list, so it also reaches an active boss or tutorial
// zombie; inactive zombies are passed over.
void StageController::DestroyActiveWalkers() {
    if (!walkers) return;
    for (engine::Transform* child : walkers->transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (object.activeSelf() && object.GetComponent<ZombieMoveController>()) engine::Destroy(&object);
    }
}

void StageController::DestroyBoss() {
    isStart = false;
    // Ends the guard cycle in StepBossGuard, since the boss may be destroyed just below.
    isMultiEndGame = true;
    zombieCreateCount = currentLiveZombie = 0;
    if (Mode() == GamePlayMode::Multi) DestroyActiveWalkers();
    zombieContainers.clear();
}

void StageController::DestroyMiniGame() {
    isStart = false;
    zombieCreateCount = currentLiveZombie = 0;
    DestroyActiveWalkers();
    // The list still holds the inactive zombies that the first pass left out.
    for (const engine::Ptr<ZombieMoveController>& zombie : zombieContainers)
        if (zombie) engine::Destroy(&zombie->gameObject());
    zombieContainers.clear();
}

// --- Field table ----------------------------------------------------------------------------

void StageController::Describe(engine::TypeInfo<StageController>& t) {
    t.Field("tntBombController", &StageController::tntBombController)
        .Field("walkers", &StageController::walkers)
        .Field("zombieMovePathPer", &StageController::zombieMovePathPer)
        .Field("zombieMovePath", &StageController::zombieMovePath)
        .Field("bossZombieMovePath", &StageController::bossZombieMovePath)
        .Field("zombieScale", &StageController::zombieScale)
        .Field("speedZombieProbability", &StageController::speedZombieProbability)
        .Field("fatZombieProbability", &StageController::fatZombieProbability)
        .Field("test1ZombieProbability", &StageController::test1ZombieProbability)
        .Field("test2ZombieProbability", &StageController::test2ZombieProbability)
        .Field("test3ZombieProbability", &StageController::test3ZombieProbability)
        .Field("tntWarringDistance", &StageController::tntWarringDistance)
        .Field("barricade", &StageController::barricade)
        .Field("mapGimmickController", &StageController::mapGimmickController)
        .Field("tutorialZombiePosition", &StageController::tutorialZombiePosition)
        .Method("GameStart", &StageController::GameStart)
        .Method("GameContinueStart", &StageController::GameContinueStart)
        .Method("CheckLiveZombie", &StageController::CheckLiveZombie)
        .Method("DestroyBarricade", &StageController::DestroyBarricade)
        .Method("DestroyBoss", &StageController::DestroyBoss)
        .Method("DestroyMiniGame", &StageController::DestroyMiniGame)
        .Method("isStageTutorialClear", &StageController::isStageTutorialClear);
}

}  // namespace game
