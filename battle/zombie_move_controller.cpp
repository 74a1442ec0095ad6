/*
 * Walks one zombie along a waypoint path and handles what it touches. OnStart resets the state of
 * a life and may call StartMove, which copies the path and starts the Move coroutine; that builds
 * a tween and plays it stretch by stretch in NextWaypoint, while ReachedEnd prepares the next
 * round. The coroutine shares the tween, segment_, currentPoint and waiting with Pause, Resume and
 * ChangeSpeed, which act on the stretch under way. Contacts lead to HitAndScore, a stun or
 * ReturnToPool, which ends the walk and readies the object for its next life.
 */
#include "battle/zombie_move_controller.h"

#include <algorithm>
#include <utility>

#include "battle/barrel_map_gimmick_controller.h"
#include "battle/barrel_map_gimmick_object.h"
#include "battle/bullet_hit_effect_controller.h"
#include "battle/in_game_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "battle/zombie_die_bomb_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/ports/versus_result_view.h"
#include "foundation/startup/common.h"
#include "foundation/util/debug.h"

namespace game {

namespace {
constexpr float kCrossFadeSeconds = 0.2f;
constexpr float kStuckCheckSeconds = 3.0f;
constexpr float kSamePlace = 1e-10f;  // squared distance below which the zombie has not moved
constexpr float kHitEffectSeconds = 1.8f;

bool IsShowing(const engine::Ptr<engine::GameObject>& object) { return object && object->activeSelf(); }
}  // namespace

// --- Waypoint messages ---------------------------------------------------------------------

void MessageOptions::AddEntry() {
    // One entry spans seven parallel lists, read by the same index, so they must grow together.
    message.emplace_back();
    type.push_back(ValueType::None);
    obj.emplace_back(nullptr);
    text.emplace_back();
    num.push_back(0.0f);
    vect2.emplace_back();
    vect3.emplace_back();
}

void MessageOptions::Describe(engine::TypeInfo<MessageOptions>& t) {
    t.Field("message", &MessageOptions::message)
        .Field("type", &MessageOptions::type)
        .Field("obj", &MessageOptions::obj)
        .Field("text", &MessageOptions::text)
        .Field("num", &MessageOptions::num)
        .Field("vect2", &MessageOptions::vect2)
        .Field("vect3", &MessageOptions::vect3);
}

// Grows the table to cover both the path and the asked waypoint, then pads the record until
// messageID exists. With 5 waypoints, an empty table and waypointID 7, it grows to 8 records.
// waypointID must not be negative, and the reference should not be kept, since a later call may
// grow the table and move its records.
MessageOptions& ZombieMoveController::GetMessageOption(int waypointID, int messageID) {
    const size_t count = std::max(waypoints.size(), static_cast<size_t>(waypointID) + 1);
    if (_messages.size() < count) _messages.resize(count);
    MessageOptions& record = _messages[static_cast<size_t>(waypointID)];
    while (record.count() <= messageID) record.AddEntry();
    return record;
}

void ZombieMoveController::SendWaypointMessages() {
    // Messages go out only with exactly one record per waypoint; StartMove resizes a table that is
    // not empty to meet this.
    if (_messages.empty() || _messages.size() != waypoints.size()) return;
    if (currentPoint < 0 || currentPoint >= static_cast<int>(_messages.size())) return;
    const MessageOptions& record = _messages[static_cast<size_t>(currentPoint)];
    for (int i = 0; i < record.count(); ++i) {
        const std::string& name = record.message[static_cast<size_t>(i)];
        if (name.empty()) continue;
        const size_t k = static_cast<size_t>(i);
        engine::Value arg;
        // The lists may differ in length: a missing type reads as None, and a missing value leaves
        // the argument empty while the message is still sent.
        switch (k < record.type.size() ? record.type[k] : MessageOptions::ValueType::None) {
            case MessageOptions::ValueType::None: break;
            case MessageOptions::ValueType::Object:
                if (k < record.obj.size()) arg = engine::Value(record.obj[k].get());
                break;
            case MessageOptions::ValueType::Text:
                if (k < record.text.size()) arg = engine::Value(record.text[k]);
                break;
            case MessageOptions::ValueType::Numeric:
                if (k < record.num.size()) arg = engine::Value(record.num[k]);
                break;
            case MessageOptions::ValueType::Vector2:
                if (k < record.vect2.size()) arg = engine::Value(record.vect2[k]);
                break;
            case MessageOptions::ValueType::Vector3:
                if (k < record.vect3.size()) arg = engine::Value(record.vect3[k]);
                break;
        }
        gameObject().SendMessage(name, arg, false);
    }
}

// --- Spawn ----------------------------------------------------------------------------------

void ZombieMoveController::OnEnable() {
    // A pooled zombie is enabled many times, but the setup runs once, so a colour changed during
    // an earlier life is not taken for the original skin colour.
    if (started_) return;
    started_ = true;
    if (engine::Material* material = ZombieMaterial()) skinColor_ = material->color();
    FindStage();
}

// Expects the zombie to hang under an object whose parent carries the stage, so the parent must be
// set before the first enable. Otherwise stageController stays null and the checks that need it
// are skipped.
void ZombieMoveController::FindStage() {
    engine::Transform* walkersTransform = transform().parent();
    engine::Transform* stageTransform = walkersTransform ? walkersTransform->parent() : nullptr;
    stageController = stageTransform ? stageTransform->gameObject().GetComponent<StageController>() : nullptr;
    if (zombieType == ZombieType::Zombie_Boss) {
        // The boss grows from its own scale, the others from the stage's common one: a zombieScale
        // of 1.2 gives a hit scale of 1.4 on each axis.
        hitScale = transform().localScale() + engine::Vector3(0.2f, 0.2f, 0.2f);
    } else if (StageController* stage = stageController.get()) {
        const float scale = stage->zombieScale + 0.2f;
        hitScale = engine::Vector3(scale, scale, scale);
    }
}

// Begins one life, whether the zombie is new or re-used. The default speed is taken from speed
// while it is still unset; later, a life that ended at speed 0, as in a stun, gets that default
// back.
void ZombieMoveController::OnStart() {
    if (defaultSpeed <= 0) defaultSpeed = speed;
    if (defaultSpeed > 0 && speed <= 0) {
        speed = defaultSpeed;
        ChangeSpeed(defaultSpeed);
    }
    // Unlike the speed, which is restored only when it is not above 0, the animation speed is put
    // back after any change.
    if (defaultWalkAnimSpeed <= 0) defaultWalkAnimSpeed = walkAnimSpeed;
    if (defaultWalkAnimSpeed > 0 && defaultWalkAnimSpeed != walkAnimSpeed) walkAnimSpeed = defaultWalkAnimSpeed;
    tntHitCount = 0;
    isInShortZone = isInLongZone = isDie = false;
    hp = defaultHp;
    if (!anim) anim = GetComponentInChildren<engine::Animation>(true);
    if (onStart) StartMove();
    // Arms the single stuck check of this life. The zero vector means that no position has been
    // taken yet, which CheckStuck relies on.
    isLiveZombieStopChecked = false;
    liveZombieStopTime = kStuckCheckSeconds;
    liveZombieStopPosition = engine::Vector3::zero();
}

// Takes a copy of the path's waypoints and starts the walk. Without a path it only warns, and the
// zombie stands still.
void ZombieMoveController::StartMove() {
    engine::WaypointPath* path = pathContainer.get();
    if (!path) {
        Debug::LogWarning(gameObject().name() + " has no path! Please set Path Container.");
        return;
    }
    waypoints = path->waypoints;
    // The tween is built on this speed, and later changes only scale it, so originSpeed has to
    // stay fixed during the walk.
    originSpeed = speed;
    // Stop times are only padded with zeros, while message records are also cut to the path's
    // length, because SendWaypointMessages demands equal sizes.
    if (StopAtPoint.size() < waypoints.size()) StopAtPoint.resize(waypoints.size(), 0.0f);
    if (!_messages.empty()) _messages.resize(waypoints.size());
    StartCoroutine(Move());
}

// --- Walking --------------------------------------------------------------------------------

void ZombieMoveController::FillPathPoints(bool reversed) {
    // Waypoints whose transform is gone are skipped, so wpPos can be shorter than waypoints; the
    // walk therefore takes its bounds from wpPos.
    wpPos.clear();
    wpPos.reserve(waypoints.size());
    for (const engine::Ptr<engine::Transform>& w : waypoints)
        if (engine::Transform* t = w.get()) wpPos.push_back(t->position() + engine::Vector3(0, sizeToAdd, 0));
    if (reversed) std::reverse(wpPos.begin(), wpPos.end());
}

engine::Co ZombieMoveController::Move() {
    // The zombie either walks from where it stands to the path or is set straight onto its current
    // waypoint.
    if (moveToPath) {
        co_await MoveToPath();
    } else {
        FillPathPoints(false);
        if (currentPoint >= 0 && currentPoint < static_cast<int>(wpPos.size())) {
            transform().SetPosition(wpPos[static_cast<size_t>(currentPoint)]);
            // The last point has no next one to look at, so the zombie keeps its rotation there.
            if (orientToPath && currentPoint < static_cast<int>(wpPos.size()) - 1)
                transform().LookAt(wpPos[static_cast<size_t>(currentPoint) + 1]);
        }
    }
    if (looptype == LoopType::random) {
        co_await ReachedEnd();
    } else {
        CreateTween();
        co_await NextWaypoint();
    }
}

// Builds a short path from the present position and at most the first three waypoints. With 10
// waypoints n is 4, so waypoints 0, 1 and 2 are added.
engine::Co ZombieMoveController::MoveToPath() {
    const size_t n = std::min<size_t>(waypoints.size(), 4);
    wpPos.clear();
    wpPos.push_back(transform().position());
    for (size_t i = 0; i + 1 < n; ++i)
        if (engine::Transform* t = waypoints[i].get()) wpPos.push_back(t->position() + engine::Vector3(0, sizeToAdd, 0));
    CreateTween();
    // Only the stretch to waypoint 0 is played; the points behind it can merely shape the curve.
    if (engine::PathTween* t = tween.get()) co_await engine::WaitForCompletion(segment_ = t->PlayTo(1));
    moveToPath = false;
    KillTween();
    // wpPos still holds the approach points, so it is refilled before Move builds the real tween
    // from it.
    FillPathPoints(false);
}

// Replaces the tween with a new one that starts at the first entry of wpPos, so wpPos must be
// filled beforehand. An empty list leaves no tween.
void ZombieMoveController::CreateTween() {
    PlayWalk();
    KillTween();
    if (wpPos.empty()) return;
    tParms = engine::PathTweenOptions();
    tParms.property = local ? engine::TweenProperty::localPosition : engine::TweenProperty::position;
    tParms.pathType = pathtype;
    tParms.closed = closePath;
    tParms.orientToPath = orientToPath || lockAxis.any();
    if (lookAhead > 0) tParms.lookAhead = lookAhead;
    tParms.lockRotation = lockAxis;
    tParms.lockPosition = lockPosition;
    // In speed mode the duration below is read as a speed, and the ease is linear to keep an even
    // pace; otherwise originSpeed is a time and easetype applies.
    tParms.speedBased = timeValue == TimeValue::speed;
    tParms.ease = timeValue == TimeValue::speed ? engine::Ease::Linear : easetype;
    tParms.duration = originSpeed;
    // The tween must outlive each stretch, because NextWaypoint calls PlayTo on the same one again
    // and again.
    tParms.autoKill = false;
    plugPath = wpPos;
    std::vector<engine::Vector3> points = wpPos;
    if (local)  // the points are world positions; a local tween moves in the parent's space
        if (engine::Transform* parent = transform().parent())
            for (engine::Vector3& p : points) p = parent->InverseTransformPoint(p);
    tween = engine::PathTween::Create(transform(), std::move(points), tParms);
    // A fresh tween runs at originSpeed, so a speed changed since StartMove is applied again here;
    // otherwise each new round would undo it.
    if (originSpeed != speed) ChangeSpeed(speed);
}

// Drops the stretch together with the tween, so Resume finds nothing to play, and NextWaypoint
// ends at its null check if it is still running.
void ZombieMoveController::KillTween() {
    segment_.reset();
    if (engine::PathTween* t = tween.get()) t->Kill();
    tween = nullptr;
    plugPath.clear();
}

// A point outside the list counts as having no stop.
float ZombieMoveController::StopTimeAt(int point) const {
    return point >= 0 && point < static_cast<int>(StopAtPoint.size()) ? StopAtPoint[static_cast<size_t>(point)] : 0.0f;
}

// Here p counts stretches in tween order, while currentPoint names the waypoint. With 4 points p
// plays to stops 1, 2 and 3; on a pingPong way back currentPoint meanwhile runs 3, 2, 1, 0.
engine::Co ZombieMoveController::NextWaypoint() {
    // Every end step but `none` walks the path again, so the walk is one loop, not a recursion.
    for (;;) {
        // A path without a stretch to walk would loop here without ever waiting: stand instead.
        if (wpPos.size() < 2) {
            // With no tween and no animation the zombie simply stands, and the coroutine ends.
            KillTween();
            if (anim) anim->Stop();
            co_return;
        }
        for (int p = 0;; ++p) {
            if (p >= static_cast<int>(wpPos.size()) - 1) {
                // In the other modes the next round begins at this same waypoint and handles its
                // messages and stop there; doing it here too would run them twice.
                if (looptype == LoopType::none || looptype == LoopType::loop) {
                    SendWaypointMessages();
                    if (StopTimeAt(currentPoint) > 0) co_await WaitDelay();
                }
                break;
            }
            SendWaypointMessages();
            if (StopTimeAt(currentPoint) > 0) co_await WaitDelay();
            while (waiting) co_await engine::NextFrame();
            // A stop or a pause has halted the walk animation, so it is started again before the
            // next stretch.
            PlayWalk();
            engine::PathTween* t = tween.get();
            // The tween may have been killed during the waits above, which ends the walk.
            if (!t) co_return;
            // The stretch is kept in segment_ so that Resume can tell whether one is still under
            // way.
            co_await engine::WaitForCompletion(segment_ = t->PlayTo(p + 1));
            if (repeat)
                --currentPoint;
            else if (looptype == LoopType::random)
                currentPoint = rndArray[static_cast<size_t>(++rndIndex)];
            else
                ++currentPoint;
        }
        if (looptype == LoopType::none) {
            KillTween();
            if (anim) anim->Stop();
            co_return;
        }
        co_await ReachedEnd();
    }
}

// Halts tween and animation for the stop time of the current waypoint. A Pause call ends the delay
// early; between stretches NextWaypoint then holds until Resume, and the rest of the delay is not
// made up.
engine::Co ZombieMoveController::WaitDelay() {
    if (engine::PathTween* t = tween.get()) t->Pause();
    if (anim) anim->Stop();
    const float until = engine::Time::time() + StopTimeAt(currentPoint);
    while (engine::Time::time() < until && !waiting) co_await engine::NextFrame();
}

// Prepares the points, currentPoint and tween of the next round; NextWaypoint does the walking
// between points.
engine::Co ZombieMoveController::ReachedEnd() {
    switch (looptype) {
        case LoopType::none:
            break;
        case LoopType::loop:
            // The loop in NextWaypoint stops at the last entry of wpPos, so the closing stretch of
            // a closed path is played here. Without it the new tween would start back at the first
            // point with a jump.
            if (closePath) {
                if (engine::PathTween* t = tween.get()) {
                    PlayWalk();
                    co_await engine::WaitForCompletion(segment_ = t->PlayTo(t->path().stopCount() - 1));
                }
            }
            currentPoint = 0;
            // The tween stands at its end now: the next round walks a fresh one from the start.
            CreateTween();
            break;
        case LoopType::pingPong:
            KillTween();
            // repeat is true on the way back. currentPoint is left alone, since it already names
            // the end where the zombie stands and the next round counts on from there.
            if (repeat) {
                FillPathPoints(false);
                repeat = false;
            } else {
                repeat = true;
                FillPathPoints(true);
            }
            CreateTween();
            break;
        case LoopType::random:
            BuildRandomOrder();
            CreateTween();
            break;
    }
}

// Shuffles the points for a new round and puts the current waypoint first, so that the new tween
// starts where the zombie stands.
void ZombieMoveController::BuildRandomOrder() {
    rndIndex = 0;
    FillPathPoints(false);
    KillTween();
    const int n = static_cast<int>(wpPos.size());
    rndArray.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rndArray[static_cast<size_t>(i)] = i;
    for (int m = n; m >= 2; --m) {
        // k must stay below m: slot m is already settled or, on the first pass, lies past the end.
        const int k = rand.Range(0, m);
        std::swap(wpPos[static_cast<size_t>(m - 1)], wpPos[static_cast<size_t>(k)]);
        // The same swap on both lists keeps each point paired with its waypoint index.
        std::swap(rndArray[static_cast<size_t>(m - 1)], rndArray[static_cast<size_t>(k)]);
    }
    for (int i = 0; i < n; ++i) {
        if (rndArray[static_cast<size_t>(i)] != currentPoint) continue;
        // For example, the order 2, 0, 3, 1 with currentPoint 3 becomes 3, 0, 2, 1.
        std::swap(wpPos[0], wpPos[static_cast<size_t>(i)]);
        std::swap(rndArray[0], rndArray[static_cast<size_t>(i)]);
        break;
    }
    if (n > 0) rndArray[0] = currentPoint;
}

// Stores the speed even without a tween; CreateTween applies it later.
void ZombieMoveController::ChangeSpeed(float value) {
    speed = value;
    engine::PathTween* t = tween.get();
    if (!t) return;
    // A zombie told to stand must stand: a duration-based walk at speed 0 would finish at once.
    if (value <= 0) {
        t->timeScale = 0;
        return;
    }
    // In speed mode a larger value is faster: 1 against an originSpeed of 2 gives a scale of 0.5.
    // In time mode a smaller value is faster: 5 seconds against 10 gives 2.
    t->timeScale = timeValue == TimeValue::speed ? value / originSpeed : originSpeed / value;
}

// Pausing the tween holds the present stretch, and the waiting flag keeps NextWaypoint from
// starting another.
void ZombieMoveController::Pause() {
    waiting = true;
    if (engine::PathTween* t = tween.get()) t->Pause();
    if (anim) anim->Stop();
}

void ZombieMoveController::Resume() {
    waiting = false;
    // Only the stretch under way plays on; the walk itself starts the next one.
    if (engine::PathTween* t = tween.get())
        if (segment_ && !segment_->isDone() && !segment_->isCancelled()) t->Play();
    PlayWalk();
}

// Ends every coroutine of the zombie, not just the walk. A stun cut off here no longer restores
// the speed, which is why OnStart does so.
void ZombieMoveController::Stop() {
    StopAllCoroutines();
    KillTween();
    if (anim) anim->Stop();
}

// Puts the zombie back on the first waypoint without walking; StartMove has to be called to set it
// off again.
void ZombieMoveController::Reset() {
    Stop();
    currentPoint = 0;
    if (pathContainer && !waypoints.empty())
        if (engine::Transform* first = waypoints[0].get())
            transform().SetPosition(first->position() + engine::Vector3(0, sizeToAdd, 0));
}

void ZombieMoveController::SetPath(engine::WaypointPath* newPath) {
    Stop();
    pathContainer = newPath;
    // This must come before StartMove, because Move places the zombie on the waypoint that
    // currentPoint names.
    currentPoint = 0;
    StartMove();
}

void ZombieMoveController::PlayWalk() {
    engine::AnimationClip* clip = walkAnim.get();
    engine::Animation* player = anim.get();
    if (!clip || !player) return;
    // With crossfade the method returns before walkAnimSpeed is applied; only the plain Play below
    // uses it.
    if (crossfade) {
        player->CrossFade(clip->name(), kCrossFadeSeconds);
        return;
    }
    if (engine::AnimationState* state = player->GetState(clip->name())) state->speed = walkAnimSpeed;
    player->Play(clip->name());
}

void ZombieMoveController::PlayIdle() {
    if (anim) anim->Stop();
}

// --- Per frame ------------------------------------------------------------------------------

void ZombieMoveController::Update() {
    // Checked each frame while the revival animation plays, because the walk coroutine may start
    // another stretch in the meantime.
    if (isRevival && isRevivalAnimPlaing)
        if (engine::PathTween* t = tween.get(); t && t->isPlaying()) t->Pause();
    CheckTntWarning();
    CheckStuck();
}

void ZombieMoveController::CheckTntWarning() {
    if (isDie || zombieType == ZombieType::Zombie_Tutorial) return;
    StageController* stage = stageController.get();
    if (!stage || !stage->barricade) return;
    // Distance first: most zombies are far away, and they need not look for the hub.
    const engine::Vector3 offset = stage->barricade->transform().position() - transform().position();
    // tntWarringDistance is compared with a squared distance, so its default of 400 means 20
    // units.
    if (offset.sqrMagnitude() >= stage->tntWarringDistance) return;
    InGameController* hub = Common::InGameController();
    // The warning is raised only while it is not showing, so a crowd near the barricade does not
    // trigger it every frame.
    if (hub && !IsShowing(hub->tntWarnigAlarmUI)) hub->OnTntWarringlarmUI(true);
}

// Frees a zombie that never got moving. The first frame notes its position, and when the 3 seconds
// from OnStart run out the place is compared once; if it is unchanged, forceSpeed is applied and
// the walk resumed. A forceSpeed of 0 or less turns the check off.
void ZombieMoveController::CheckStuck() {
    if (isDie || isLiveZombieStopChecked || forceSpeed <= 0 || zombieType == ZombieType::Zombie_Tutorial) return;
    liveZombieStopTime -= engine::Time::deltaTime();
    if ((liveZombieStopPosition - engine::Vector3::zero()).sqrMagnitude() < kSamePlace)
        liveZombieStopPosition = transform().localPosition();
    if (liveZombieStopTime > 0) return;
    // Set whether or not the zombie was stuck, so one that stops later in the same life, as in a
    // stun, is not pushed on.
    isLiveZombieStopChecked = true;
    if ((transform().localPosition() - liveZombieStopPosition).sqrMagnitude() < kSamePlace) {
        ChangeSpeed(forceSpeed);
        Resume();
    }
}

// --- Contacts -------------------------------------------------------------------------------

void ZombieMoveController::OnTriggerEnter(engine::Collider& other) {
    // Sorts contacts by the other object's tag. A dead zombie, or one playing its revival, ignores
    // them, and so does any zombie whose stage has not started; without a stage they still count.
    if (isDie || isRevivalAnimPlaing) return;
    if (StageController* stage = stageController.get(); stage && !stage->isStart) return;
    const std::string& tag = other.gameObject().tag();

    if (tag == "Player") {
        // Set first, so that a second contact during the handling below is turned away at the top.
        isDie = true;
        InGameController* hub = Common::InGameController();
        const bool versusResultShows = hub && hub->multiResultContainer && hub->multiResultContainer->gameObject().activeSelf();
        // Once the versus result is up, the zombie goes back to the pool without hurting the
        // player or being counted.
        if (!versusResultShows) {
            SoundManager::Instance()->PlaySFX(dieSoundName);
            BulletHitEffectController::Instance()->OnBodyHitEffect(kHitEffectSeconds, transform().position());
            SoundManager::Instance()->PlaySFX("std_player_hit");
            if (hub && hub->playerController) hub->playerController->UpdatePlayerHp(-damage, zombieType);
            UpdateCreatedZombieCount();
            if (zombieType == ZombieType::Zombie_Revival && isRevival) UndoRevival();
        }
        ReturnToPool();
        return;
    }
    // Reaching this zone removes the zombie and counts it, but costs the player no HP and plays no
    // hit effect.
    if (tag == "MiniGameDeadZone") {
        isDie = true;
        KillTween();
        if (anim) anim->Stop();
        UpdateCreatedZombieCount();
        ReturnToPool();
        return;
    }
    if (tag == "TNT" || tag == "MapGimmickBomb") {
        // The blast objects stay on for a whole charge, so the flag keeps one zombie from being
        // hit by each of them. While it is set, stop barrels are ignored too; ReturnToPool clears
        // it.
        if (isDie || isHitTNT) return;
        MapGimmickController* barrel = nullptr;
        if (tag == "MapGimmickBomb")
            if (auto* marker = other.gameObject().GetComponent<MapGimmickObject>()) barrel = marker->mapGimmickController.get();
        if (tag == "TNT" || (barrel && barrel->gimmickType == MapGimmickType::Bomb)) {
            // Returns before the flag is set, so a boss that is protected now can still be hit by
            // a later blast.
            if (zombieType == ZombieType::Zombie_Boss && isBossNoDamage) return;
            isHitTNT = true;
            HitAndScore(100, bodyShotScore, false, false);
        } else if (barrel && barrel->gimmickType == MapGimmickType::Stop) {
            StartCoroutine(StopMove(barrel->stopTime));
        }
        return;
    }
    if (tag == "SurvivorsShotZoneShort") {
        // The zone flags are only raised here; OnStart lowers both for the next life.
        isInShortZone = true;
        return;
    }
    if (tag == "SurvivorsShotZoneLong") {
        isInLongZone = true;
        return;
    }
    if (tag == "ZombieDieBomb" && !isDie) {
        auto* blast = other.gameObject().GetComponent<ZombieDieBombController>();
        // This hit does not set isHitTNT, so a TNT blast can still follow. A trigger without the
        // component does no damage.
        HitAndScore(blast ? blast->dieBombDamage : 0.0f, bodyShotScore, false, false);
    }
}

// Stands the zombie still for stopTime seconds. Speed 0 freezes the tween's time, so the walk
// coroutine keeps waiting on its stretch and carries on from the same spot afterwards.
engine::Co ZombieMoveController::StopMove(float stopTime) {
    ChangeSpeed(0);
    engine::AnimationClip* clip = walkAnim.get();
    if (clip && anim) anim->Stop(clip->name());
    co_await engine::WaitForSeconds(stopTime);
    // A zombie that died during the wait must not start walking again.
    if (isDie) co_return;
    // Restores the default speed, not the one held before the stun.
    ChangeSpeed(defaultSpeed);
    if (clip && anim) anim->Play(clip->name());
}

// Ends the walk and clears the leftovers of this life before the object goes inactive; hp, zones
// and isDie are left for OnStart to reset.
void ZombieMoveController::ReturnToPool() {
    KillTween();
    if (anim) anim->Stop();
    Stop();
    // What a cut-off flash, blast hit or revival left behind must not follow the zombie into
    // its next life.
    isHitEffect = false;
    isHitTNT = false;
    if (isRevival) UndoRevival();
    transform().SetLocalPosition(engine::Vector3::zero());
    gameObject().SetActive(false);
}

// --- Boss effects ---------------------------------------------------------------------------

void ZombieMoveController::SpawnBossEffect(const char* templatePath, engine::GameObject* anchor) {
    // Does nothing without an anchor or a template. The effect becomes a child of the anchor and
    // so moves along with it.
    if (!anchor) return;
    engine::GameObject* effect = Common::ResourceLoad<engine::GameObject>(templatePath);
    if (!effect) return;
    engine::GameObject* made = engine::Instantiate(effect, &anchor->transform());
    made->transform().SetLocalPosition(engine::Vector3::zero());
}

// Both feet share one sound and one effect and differ only in the anchor.
void ZombieMoveController::OnPlayBossWalkingSoundLeft() {
    SoundManager::Instance()->PlaySFX("std_bosswalking");
    SpawnBossEffect("Prefabs/Effect/BossWalkingEffect", bossWalkingEffectLeft.get());
}

void ZombieMoveController::OnPlayBossWalkingSoundRight() {
    SoundManager::Instance()->PlaySFX("std_bosswalking");
    SpawnBossEffect("Prefabs/Effect/BossWalkingEffect", bossWalkingEffectRight.get());
}

void ZombieMoveController::OnPlayBossDefenceEffect() {
    SpawnBossEffect("Prefabs/Effect/BossDefenceEffect", bossDefenceEffect.get());
}

// --- Field table ----------------------------------------------------------------------------

void ZombieMoveController::Describe(engine::TypeInfo<ZombieMoveController>& t) {
    // defaultSpeed and defaultWalkAnimSpeed are not in this table; OnStart fills them from speed
    // and walkAnimSpeed. State of a single walk, such as currentPoint and waiting, is left out as
    // well.
    t.Field("index", &ZombieMoveController::index)
        .Field("pathContainer", &ZombieMoveController::pathContainer)
        .Field("pathtype", &ZombieMoveController::pathtype)
        .Field("onStart", &ZombieMoveController::onStart)
        .Field("moveToPath", &ZombieMoveController::moveToPath)
        .Field("closePath", &ZombieMoveController::closePath)
        .Field("orientToPath", &ZombieMoveController::orientToPath)
        .Field("local", &ZombieMoveController::local)
        .Field("lookAhead", &ZombieMoveController::lookAhead)
        .Field("sizeToAdd", &ZombieMoveController::sizeToAdd)
        .Field("StopAtPoint", &ZombieMoveController::StopAtPoint)
        .Field("_messages", &ZombieMoveController::_messages)
        .Field("timeValue", &ZombieMoveController::timeValue)
        .Field("easetype", &ZombieMoveController::easetype)
        .Field("looptype", &ZombieMoveController::looptype)
        .Field("lockAxis", &ZombieMoveController::lockAxis)
        .Field("lockPosition", &ZombieMoveController::lockPosition)
        .Field("anim", &ZombieMoveController::anim)
        .Field("walkAnim", &ZombieMoveController::walkAnim)
        .Field("deathAnim", &ZombieMoveController::deathAnim)
        .Field("defenceIdleAnim", &ZombieMoveController::defenceIdleAnim)
        .Field("defenceReadyAnim", &ZombieMoveController::defenceReadyAnim)
        .Field("crossfade", &ZombieMoveController::crossfade)
        .Field("zombieObject", &ZombieMoveController::zombieObject)
        .Field("zombieType", &ZombieMoveController::zombieType)
        .Field("dieSoundName", &ZombieMoveController::dieSoundName)
        .Field("speed", &ZombieMoveController::speed)
        .Field("walkAnimSpeed", &ZombieMoveController::walkAnimSpeed)
        .Field("deathAnimSpeed", &ZombieMoveController::deathAnimSpeed)
        .Field("defaultHp", &ZombieMoveController::defaultHp)
        .Field("hp", &ZombieMoveController::hp)
        .Field("damage", &ZombieMoveController::damage)
        .Field("dieBombDamage", &ZombieMoveController::dieBombDamage)
        .Field("headShotScore", &ZombieMoveController::headShotScore)
        .Field("bodyShotScore", &ZombieMoveController::bodyShotScore)
        .Field("hitEffectShowTimw", &ZombieMoveController::hitEffectShowTimw)
        .Field("hitColor", &ZombieMoveController::hitColor)
        .Field("hitScale", &ZombieMoveController::hitScale)
        .Field("socreParenObject", &ZombieMoveController::socreParenObject)
        .Field("socreObject", &ZombieMoveController::socreObject)
        .Field("damageParenObject", &ZombieMoveController::damageParenObject)
        .Field("damageObject", &ZombieMoveController::damageObject)
        .Field("revivalAnimSpeed", &ZombieMoveController::revivalAnimSpeed)
        .Field("revivalWalkSpeed", &ZombieMoveController::revivalWalkSpeed)
        .Field("revivalChangeColor", &ZombieMoveController::revivalChangeColor)
        .Field("bossWalkingEffectLeft", &ZombieMoveController::bossWalkingEffectLeft)
        .Field("bossWalkingEffectRight", &ZombieMoveController::bossWalkingEffectRight)
        .Field("bossDefenceEffect", &ZombieMoveController::bossDefenceEffect)
        .Field("forceSpeed", &ZombieMoveController::forceSpeed)
        .Method("OnStart", &ZombieMoveController::OnStart)
        .Method("StartMove", &ZombieMoveController::StartMove)
        .Method("ChangeSpeed", &ZombieMoveController::ChangeSpeed)
        .Method("Pause", &ZombieMoveController::Pause)
        .Method("Resume", &ZombieMoveController::Resume)
        .Method("Stop", &ZombieMoveController::Stop)
        .Method("Reset", &ZombieMoveController::Reset)
        .Method("PlayWalk", &ZombieMoveController::PlayWalk)
        .Method("PlayIdle", &ZombieMoveController::PlayIdle)
        .Method("OnPlayBossWalkingSoundLeft", &ZombieMoveController::OnPlayBossWalkingSoundLeft)
        .Method("OnPlayBossWalkingSoundRight", &ZombieMoveController::OnPlayBossWalkingSoundRight)
        .Method("OnPlayBossDefenceEffect", &ZombieMoveController::OnPlayBossDefenceEffect);
}

}  // namespace game
