// A mover along a path of waypoints, owned by the world's path-tween system. It is made
// paused and stays after it reaches the end; it is played one stretch at a time:
//
//   Ptr<PathTween> tween = PathTween::Create(transform(), points, options);
//   co_await WaitForCompletion(tween->PlayTo(1));   // walks to waypoint 1 and pauses there
//
// A killed tween cancels its pending completion, so a coroutine waiting on it never resumes;
// the handle reads null once it is gone. A tween whose target is destroyed is killed with it.
#pragma once

#include "engine/anim/ease.h"
#include "engine/anim/path_curve.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/field_codec.h"

#include <memory>
#include <vector>

namespace engine {

ENGINE_ENUM(TweenProperty, position, localPosition)

// Axes held still: for rotation, the angles the path may not turn; for position, the
// coordinates it may not move.
struct AxisLock {
    bool x = false;
    bool y = false;
    bool z = false;

    bool any() const { return x || y || z; }
    static void Describe(TypeInfo<AxisLock>& t) {
        t.Field("x", &AxisLock::x).Field("y", &AxisLock::y).Field("z", &AxisLock::z);
    }
};

struct PathTweenOptions {
    TweenProperty property = TweenProperty::position;
    PathType pathType = PathType::CatmullRom;
    bool closed = false;
    bool relative = false;       // the points are offsets from where the target starts
    bool orientToPath = false;   // face along the path
    float lookAhead = 0.01f;     // how far ahead it looks, as a fraction of the path's length
    AxisLock lockRotation;
    AxisLock lockPosition;
    bool speedBased = false;     // `duration` is then units per second, with linear easing
    float duration = 1.0f;       // seconds for the whole path, or units per second
    Ease ease = Ease::Linear;
    bool autoKill = false;       // killed on reaching the end
};

class PathTween : public Object {
public:
    // Paused at the first point. Null (and an error) for a path without points.
    static Ptr<PathTween> Create(Transform& target, std::vector<Vector3> points, const PathTweenOptions& options);
    // The waypoints where they are now (for a local tween, in the target's parent space);
    // missing ones are skipped.
    static Ptr<PathTween> Create(Transform& target, const std::vector<Ptr<Transform>>& waypoints,
                                 const PathTweenOptions& options);
    // Kills every tween that moves `target`; returns how many.
    static int KillAllOf(const Transform& target);

    PathTween(Transform& target, std::shared_ptr<const PathCurve> path, const PathTweenOptions& options);
    ~PathTween() override;

    // Plays on to a stop (a waypoint index; on a closed path the point count is the return to
    // the start) and pauses there. The completion finishes on arrival; a previous pending one
    // is cancelled. A stop already passed finishes at once.
    std::shared_ptr<Completion> PlayTo(int stop);
    // Plays on to the current stop, or to the end. Returns that stop's completion.
    std::shared_ptr<Completion> Play();
    void Pause();
    void Kill();

    float timeScale = 1.0f;  // may change at any time; 0 holds the tween where it is

    bool isPlaying() const { return playing_ && !killed_; }
    bool isComplete() const { return distance_ >= path_->length() && !killed_; }
    bool isKilled() const { return killed_; }
    Transform* target() const { return target_.get(); }
    const PathCurve& path() const { return *path_; }
    // Seconds for the whole path at time scale 1 (infinite for a speed of 0).
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    float distance() const { return distance_; }

    // One frame of the world's path-tween system.
    void Advance(float deltaTime);

private:
    void Apply();
    std::shared_ptr<Completion> Arrive();

    // What each frame reads comes first.
    bool playing_ = false;
    bool killed_ = false;
    float duration_;
    float elapsed_ = 0;
    float distance_ = 0;
    float stopDistance_;
    Ptr<Transform> target_;
    std::shared_ptr<const PathCurve> path_;
    PathTweenOptions options_;
    Vector3 origin_;  // added to every point of a relative path
    std::shared_ptr<Completion> completion_;
};

}  // namespace engine
