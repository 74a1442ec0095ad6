/*
 * Moves a transform along a shared curve, one stretch at a time. PlayTo sets the distance to stop
 * at and hands out a completion; Advance then turns elapsed time into an eased distance each
 * frame, Apply writes the position and rotation, and Arrive finishes the completion at the stop.
 * Time runs over the whole path rather than per stretch, so easing spans all stops. Kill is final:
 * it cancels the pending completion and asks the owning system to release the tween.
 */
#include "engine/anim/path_tween.h"

#include "engine/anim/path_tween_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
PathTweenSystem* System() {
    World* world = World::Current();
    return world ? world->GetSystem<PathTweenSystem>() : nullptr;
}

// Look-ahead below this cannot give a direction.
constexpr float kMinLookAhead = 0.0001f;
// Frame deltas summed in floats fall a hair short of a stop; that close counts as there.
constexpr float kArrivalSlack = 1e-4f;

// Locked axes take the current value, so whatever else moves the target on those axes is kept.
Vector3 Keep(Vector3 moved, Vector3 current, const AxisLock& lock) {
    if (lock.x) moved.x = current.x;
    if (lock.y) moved.y = current.y;
    if (lock.z) moved.z = current.z;
    return moved;
}
}  // namespace

Ptr<PathTween> PathTween::Create(Transform& target, std::vector<Vector3> points, const PathTweenOptions& options) {
    PathTweenSystem* system = System();
    if (!system) return nullptr;
    if (points.empty()) {
        Log::Error("path tween on '" + target.gameObject().name() + "': a path needs at least one point");
        return nullptr;
    }
    std::shared_ptr<const PathCurve> curve = system->Curve(std::move(points), options.pathType, options.closed);
    return system->Add(std::make_unique<PathTween>(target, std::move(curve), options));
}

Ptr<PathTween> PathTween::Create(Transform& target, const std::vector<Ptr<Transform>>& waypoints,
                                 const PathTweenOptions& options) {
    // A local tween moves in its target's parent space: the waypoints are taken into it.
    const Transform* space = options.property == TweenProperty::localPosition ? target.parent() : nullptr;
    // Positions are read once here, so waypoints that move later do not bend the path. If none of
    // them exists, the list stays empty and the other overload turns it down.
    std::vector<Vector3> points;
    points.reserve(waypoints.size());
    for (const Ptr<Transform>& w : waypoints)
        if (Transform* t = w.get()) points.push_back(space ? space->InverseTransformPoint(t->position()) : t->position());
    return Create(target, std::move(points), options);
}

int PathTween::KillAllOf(const Transform& target) {
    PathTweenSystem* system = System();
    return system ? system->KillAllOf(target) : 0;
}

PathTween::PathTween(Transform& target, std::shared_ptr<const PathCurve> path, const PathTweenOptions& options)
    : target_(&target), path_(std::move(path)), options_(options) {
    options_.lookAhead = Mathf::Clamp(options_.lookAhead, kMinLookAhead, 1.0f);
    // Taken once at creation: a relative path starts from where the target stood then, not from
    // where it stands when played.
    if (options_.relative)
        origin_ = options_.property == TweenProperty::localPosition ? target.localPosition() : target.position();
    if (options_.speedBased) {
        options_.ease = Ease::Linear;
        // Here options_.duration is a speed: a path 20 long at 4 units per second takes 5 seconds.
        // A speed of 0 or less gives an endless duration, which Advance treats as no progress.
        duration_ = options_.duration > 0 ? path_->length() / options_.duration : std::numeric_limits<float>::infinity();
    } else {
        duration_ = std::max(options_.duration, 0.0f);
    }
    // Until PlayTo picks another stop, the target distance is the end of the path.
    stopDistance_ = path_->length();
}

PathTween::~PathTween() {
    if (completion_) completion_->Cancel();
}

// Replaces the completion before anything else, so a caller waiting on the old one sees it
// cancelled. On a killed tween the returned completion is already cancelled. Stops out of range
// are clamped, so a large number means the end.
std::shared_ptr<Completion> PathTween::PlayTo(int stop) {
    if (completion_) completion_->Cancel();
    completion_ = std::make_shared<Completion>();
    if (killed_) {
        completion_->Cancel();
        return completion_;
    }
    stop = std::clamp(stop, 0, path_->stopCount() - 1);
    stopDistance_ = path_->DistanceOfStop(stop);
    playing_ = true;
    // The tween does not run backwards: a stop at or behind the current distance finishes without
    // moving the target.
    if (distance_ >= stopDistance_) return Arrive();
    return completion_;
}

std::shared_ptr<Completion> PathTween::Play() {
    // A pending completion means a stretch was paused midway, so Play resumes it with the same
    // stop. Otherwise it starts a new stretch to the last stop.
    const bool pending = completion_ && !completion_->isDone() && !completion_->isCancelled();
    if (!pending) return PlayTo(path_->stopCount() - 1);
    if (!killed_) playing_ = true;
    return completion_;
}

void PathTween::Pause() { playing_ = false; }

void PathTween::Kill() {
    if (killed_) return;
    // Set before the calls below, so a Kill that comes back through them returns at once.
    killed_ = true;
    playing_ = false;
    if (completion_) completion_->Cancel();
    if (PathTweenSystem* system = System()) system->Release(this);  // may free this tween
}

std::shared_ptr<Completion> PathTween::Arrive() {
    // Cleared before Finish, so a PlayTo made in response to the arrival is not switched off
    // again.
    playing_ = false;
    // This copy keeps the completion alive for the caller even if Kill below frees the tween.
    std::shared_ptr<Completion> done = completion_;
    done->Finish();
    // Intermediate stops do not trigger the automatic kill; the whole path must be covered.
    if (options_.autoKill && distance_ >= path_->length()) Kill();
    return done;
}

void PathTween::Advance(float deltaTime) {
    if (killed_ || !playing_) return;
    Transform* target = target_.get();
    if (!target || target->IsDestroying()) {
        Kill();
        return;
    }
    // A scale worked out as 0 / 0 reads as a halt; an infinite one reaches the stop at once.
    const float scale = std::isnan(timeScale) ? 0.0f : std::max(timeScale, 0.0f);
    if (deltaTime > 0 && scale > 0) elapsed_ = std::min(elapsed_ + deltaTime * scale, duration_);
    const float length = path_->length();
    // A zero duration counts as finished, which avoids 0 / 0. The infinite case is handled apart
    // because infinity over infinity is not a number.
    float fraction = duration_ > 0 ? (std::isinf(duration_) ? 0.0f : elapsed_ / duration_) : 1.0f;
    distance_ = Evaluate(options_.ease, fraction) * length;
    // Pins the distance to the stop but leaves elapsed_ as it is, so overshoot carries into the
    // next stretch. On a path 10 long taking 5 seconds, with a stop at 4 and steps of 0.3, elapsed
    // 2.1 would give 4.2; the target is put at 4 and the next stretch counts on from 2.1.
    if (distance_ + kArrivalSlack >= stopDistance_) distance_ = stopDistance_;
    Apply();
    // Comes after Apply, so the target already stands at the stop when the completion finishes.
    if (distance_ >= stopDistance_) Arrive();
}

void PathTween::Apply() {
    Transform& target = *target_;
    const bool local = options_.property == TweenProperty::localPosition;
    Vector3 point = path_->PointAt(distance_) + origin_;
    if (options_.lockPosition.any())
        point = Keep(point, local ? target.localPosition() : target.position(), options_.lockPosition);
    if (local)
        target.SetLocalPosition(point);
    else
        target.SetPosition(point);
    if (!options_.orientToPath) return;

    const float ahead = options_.lookAhead * path_->length();
    Vector3 direction = path_->PointAhead(distance_, ahead) + origin_ - point;
    // The limit is on the squared length, so it corresponds to 0.00001 units.
    if (direction.sqrMagnitude() < 1e-10f)  // at the end of an open path: keep the last heading
        direction = point - (path_->PointAhead(distance_, -ahead) + origin_);
    // No direction either way, as on a path of a single point: the rotation is left alone.
    if (direction.sqrMagnitude() < 1e-10f) return;
    // Goes through Euler angles because the rotation lock works on single angles.
    Vector3 euler = Quaternion::LookRotation(direction).eulerAngles();
    if (options_.lockRotation.any())
        euler = Keep(euler, local ? target.localEulerAngles() : target.eulerAngles(), options_.lockRotation);
    if (local)
        target.SetLocalRotation(Quaternion::Euler(euler));
    else
        target.SetRotation(Quaternion::Euler(euler));
}

}  // namespace engine
