// The component of every zombie of a battle (the versus boss and the stage tutorial's zombie
// included): it walks a waypoint path one segment at a time, reacts to the triggers it walks
// into, raises the TNT warning near the barricade, is pushed on when it got stuck, takes hits
// with a flash and damage digits, dies back into its stage's pool, blasts as a bomb zombie or
// gets up once as a revival zombie.
//
//   zombie_move_controller.cpp         spawn, walk, triggers, per-frame checks, boss effects
//   zombie_move_controller_damage.cpp  hits, digits, death, bomb blast, revival, kill score
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/ease.h"
#include "engine/anim/path_curve.h"
#include "engine/anim/path_tween.h"
#include "engine/anim/waypoint_path.h"
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "foundation/data/game_enums.h"

namespace engine {
class Material;
}

namespace game {

class StageController;

// What a waypoint sends by name when a zombie reaches it: parallel lists, one entry per message.
struct MessageOptions {
    ENGINE_NESTED_ENUM(ValueType, None, Object, Text, Numeric, Vector2, Vector3)

    std::vector<std::string> message{""};
    std::vector<ValueType> type{ValueType::None};
    std::vector<engine::Ptr<engine::GameObject>> obj{nullptr};
    std::vector<std::string> text{""};
    std::vector<float> num{0.0f};
    std::vector<engine::Vector2> vect2{engine::Vector2()};
    std::vector<engine::Vector3> vect3{engine::Vector3()};

    // Grows every list by one empty entry.
    void AddEntry();
    int count() const { return static_cast<int>(message.size()); }

    static void Describe(engine::TypeInfo<MessageOptions>& t);
};

class ZombieMoveController : public engine::Behaviour {
public:
    ENGINE_NESTED_ENUM(TimeValue, time, speed)
    ENGINE_NESTED_ENUM(LoopType, none, loop, pingPong, random)

    // What every frame's checks read sits together, first.
    engine::Ptr<StageController> stageController;
    ZombieType zombieType = ZombieType::Zombie_Normal;
    bool isDie = false;
    bool isRevival = false;
    bool isRevivalAnimPlaing = false;
    bool isLiveZombieStopChecked = false;
    float forceSpeed = 0;
    float liveZombieStopTime = 3;
    engine::Vector3 liveZombieStopPosition;

    int index = 0;
    engine::Ptr<engine::WaypointPath> pathContainer;
    engine::PathType pathtype = engine::PathType::CatmullRom;
    bool onStart = false;
    bool moveToPath = false;
    bool closePath = false;
    bool orientToPath = false;
    bool local = false;
    float lookAhead = 0;
    float sizeToAdd = 0;
    std::vector<float> StopAtPoint;
    std::vector<MessageOptions> _messages;
    TimeValue timeValue = TimeValue::speed;
    engine::Ease easetype = engine::Ease::Linear;
    LoopType looptype = LoopType::loop;
    std::vector<engine::Ptr<engine::Transform>> waypoints;
    int currentPoint = 0;
    bool repeat = false;
    engine::AxisLock lockAxis;
    engine::AxisLock lockPosition;
    engine::Ptr<engine::Animation> anim;
    engine::Ptr<engine::AnimationClip> walkAnim;
    engine::Ptr<engine::AnimationClip> deathAnim;
    engine::Ptr<engine::AnimationClip> defenceIdleAnim;
    engine::Ptr<engine::AnimationClip> defenceReadyAnim;
    bool crossfade = false;
    engine::Ptr<engine::PathTween> tween;
    std::vector<engine::Vector3> wpPos;
    engine::PathTweenOptions tParms;
    std::vector<engine::Vector3> plugPath;  // the points of the current tween; empty when none
    engine::Rng rand;
    std::vector<int> rndArray;
    int rndIndex = 0;
    bool waiting = false;
    engine::Ptr<engine::GameObject> zombieObject;
    std::string dieSoundName = "std_zombie_die";
    float speed = 5;
    float walkAnimSpeed = 1;
    float deathAnimSpeed = 1;
    float defaultHp = 100;
    float hp = 100;
    float damage = 10;
    float dieBombDamage = 10;
    int headShotScore = 0;
    int bodyShotScore = 0;
    float hitEffectShowTimw = 0.15f;
    engine::Color hitColor{1, 0, 0, 1};
    engine::Vector3 hitScale{1.2f, 1.2f, 1.2f};
    engine::Ptr<engine::GameObject> socreParenObject;
    engine::Ptr<engine::GameObject> socreObject;
    engine::Ptr<engine::GameObject> damageParenObject;
    engine::Ptr<engine::GameObject> damageObject;
    bool isInShortZone = false;
    bool isInLongZone = false;
    float revivalAnimSpeed = 3;
    float revivalWalkSpeed = 3;
    engine::Color revivalChangeColor{1, 0, 0, 1};
    bool isHitTNT = false;
    int tntHitCount = 0;
    bool isBossNoDamage = false;
    engine::Ptr<engine::GameObject> bossWalkingEffectLeft;
    engine::Ptr<engine::GameObject> bossWalkingEffectRight;
    engine::Ptr<engine::GameObject> bossDefenceEffect;
    float defaultSpeed = 0;
    float defaultWalkAnimSpeed = 0;
    bool isInCamera = false;
    float originSpeed = 0;
    bool isHitEffect = false;

    // --- Walking ---
    void OnStart();
    void StartMove();
    void ChangeSpeed(float value);
    void Pause();
    void Resume();
    void Stop();
    void Reset();
    void SetPath(engine::WaypointPath* newPath);
    void PlayWalk();
    void PlayIdle();
    MessageOptions& GetMessageOption(int waypointID, int messageID);

    // Animation events of the boss's clips.
    void OnPlayBossWalkingSoundLeft();
    void OnPlayBossWalkingSoundRight();
    void OnPlayBossDefenceEffect();

    // --- Damage, death and revival ---
    void HitBullet(float hitDamage);
    void RecvHitBullet(float hitDamage);
    void OnHitScore(int score, bool isHeadShot, bool isSurvivorShot);
    // A hit that scores (a shot, a survivor card's shot, TNT or a blast): its damage and its score.
    void HitAndScore(float hitDamage, int score, bool isHeadShot, bool isSurvivorShot);
    void UpdateCreatedZombieCount();
    void HitDamageEffect(int damage);
    void DamageObjectDestroy();
    void HitScoreEffect(int score);
    void ScoreObjectDestroy();

    // The first material of the zombie's model: flashed, tinted and faded; null without one.
    engine::Material* ZombieMaterial() const;
    // The model's own colour, taken when the zombie first starts. Our models are flat-coloured,
    // so this is their untinted look: where a tint is taken off ("white"), this comes back.
    engine::Color SkinColor() const { return skinColor_; }

    static void Describe(engine::TypeInfo<ZombieMoveController>& t);

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Walking.
    engine::Co Move();
    engine::Co MoveToPath();
    engine::Co NextWaypoint();
    engine::Co WaitDelay();
    engine::Co ReachedEnd();
    engine::Co StopMove(float stopTime);
    void CreateTween();
    void KillTween();
    void FillPathPoints(bool reversed);
    void SendWaypointMessages();
    void BuildRandomOrder();
    void CheckTntWarning();
    void CheckStuck();
    void ReturnToPool();
    void FindStage();
    void SpawnBossEffect(const char* templatePath, engine::GameObject* anchor);

    // Damage.
    void ApplyHit(float hitDamage);
    void StartDeath();
    engine::Co Flash();
    engine::Co HitEffect();
    engine::Co Die();
    engine::Co DieBomb();
    engine::Co Revival();
    engine::Co FadeColor(engine::Color to, float duration);
    void UndoRevival();
    void SetColor(engine::Color color);
    void ShowDigits(int value, const char* digitTemplate, const char* materialPrefix, engine::GameObject* holder,
                    engine::GameObject* parent);
    static void ClearDigits(engine::GameObject* holder);

    float StopTimeAt(int point) const;

    bool started_ = false;  // the first start (stage lookup, hit scale) is done
    engine::Color skinColor_{1, 1, 1, 1};
    std::shared_ptr<engine::Completion> segment_;  // the stretch of path under way
};

}  // namespace game
