#include "engine/anim/path_tween_system.h"

#include "engine/anim/path_curve.h"
#include "engine/anim/path_tween.h"
#include "engine/core/game_object.h"
#include "engine/core/job_pool.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

ENGINE_REGISTER_SYSTEM(PathTweenSystem)

PathTweenSystem::~PathTweenSystem() {
    // Tweens cancel their completions as they go; nothing may resume on a dying world.
    tweens_.clear();
}

std::shared_ptr<const PathCurve> PathTweenSystem::Curve(std::vector<Vector3> points, PathType type, bool closed) {
    std::erase_if(curves_, [](const SharedCurve& c) { return c.curve.expired(); });
    for (const SharedCurve& c : curves_)
        if (c.type == type && c.closed == closed && c.points == points)
            if (std::shared_ptr<const PathCurve> curve = c.curve.lock()) return curve;
    auto curve = std::make_shared<const PathCurve>(points, type, closed);
    curves_.push_back({std::move(points), type, closed, curve});
    return curve;
}

PathTween* PathTweenSystem::Add(std::unique_ptr<PathTween> tween) {
    tweens_.push_back(std::move(tween));
    apartStale_ = true;
    return tweens_.back().get();
}

void PathTweenSystem::Release(PathTween* tween) {
    if (!targetsApart_) apartStale_ = true;  // one fewer target can only leave them further apart
    if (advancing_) {
        releasePending_ = true;
        return;
    }
    std::erase_if(tweens_, [tween](const std::unique_ptr<PathTween>& t) { return t.get() == tween; });
}

int PathTweenSystem::KillAllOf(const Transform& target) {
    std::vector<PathTween*> doomed;
    for (const auto& t : tweens_)
        if (!t->isKilled() && t->target() == &target) doomed.push_back(t.get());
    for (PathTween* t : doomed) t->Kill();
    return static_cast<int>(doomed.size());
}

constexpr size_t kTweensPerRun = 32;  // posed on one worker in a row

void PathTweenSystem::Advance(float deltaTime, float) {
    advancing_ = true;
    // Whether the targets stand apart is only worth working out for a loop the workers share.
    bool together = JobPool::Shared().Shares(tweens_.size(), kTweensPerRun) && TargetsApart();
    const size_t count = tweens_.size();  // tweens made during the pass start next frame
    for (size_t i = 0; i < count; ++i) {
        PathTween& tween = *tweens_[i];
        if (!tween.Step(deltaTime)) continue;
        if (together && !tween.reachedStop()) {
            moving_.push_back(&tween);
            continue;
        }
        // What an arrival sets off may touch any tween: everyone before it is posed first.
        MoveTogether();
        tween.Apply();
        if (tween.reachedStop()) {
            tween.Arrive();
            if (together) together = TargetsApart();  // it may have made tweens or moved objects
        }
    }
    MoveTogether();
    advancing_ = false;
    if (releasePending_) {
        releasePending_ = false;
        std::erase_if(tweens_, [](const std::unique_ptr<PathTween>& t) { return t->isKilled(); });
    }
}

void PathTweenSystem::MoveTogether() {
    if (moving_.empty()) return;
    // Each writes its own target, below no other's, and reads what no other writes.
    JobPool::Shared().ForEach(moving_.size(), kTweensPerRun, [this](size_t i) { moving_[i]->Apply(); });
    Transform::NoteChangesFromWorkers();
    moving_.clear();
}

bool PathTweenSystem::TargetsApart() {
    const uint64_t structure = GameObject::structureVersion();
    if (!apartStale_ && apartStructure_ == structure) return targetsApart_;
    apartStale_ = false;
    apartStructure_ = structure;
    std::unordered_set<const Transform*> targets;
    targets.reserve(tweens_.size());
    targetsApart_ = true;
    for (const auto& t : tweens_)
        if (const Transform* target = t->isKilled() ? nullptr : t->target())
            if (!targets.insert(target).second) targetsApart_ = false;
    for (const Transform* target : targets)
        for (const Transform* above = target->parent(); above && targetsApart_; above = above->parent())
            if (targets.count(above)) targetsApart_ = false;
    return targetsApart_;
}

}  // namespace engine
