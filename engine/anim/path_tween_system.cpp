/*
 * Keeps the live tweens, steps them in the order they were added, and shares curves between tweens
 * on equal paths. Killing a tween does not always free it at once: during the pass in Advance,
 * Release just raises releasePending_, and the killed tweens are swept out when the pass ends.
 * Curves are held weakly, so a curve lives as long as some tween uses it.
 */
#include "engine/anim/path_tween_system.h"

#include "engine/anim/path_curve.h"
#include "engine/anim/path_tween.h"

#include <algorithm>

namespace engine {

PathTweenSystem::~PathTweenSystem() {
    // Tweens cancel their completions as they go; nothing may resume on a dying world.
    tweens_.clear();
}

std::shared_ptr<const PathCurve> PathTweenSystem::Curve(std::vector<Vector3> points, PathType type, bool closed) {
    // Drops dead entries first, so the list does not grow with paths no longer in use.
    std::erase_if(curves_, [](const SharedCurve& c) { return c.curve.expired(); });
    for (const SharedCurve& c : curves_)
        if (c.type == type && c.closed == closed && c.points == points)
            if (std::shared_ptr<const PathCurve> curve = c.curve.lock()) return curve;
    // The points are copied into the curve, because the original list is moved into the entry
    // below as the key for later lookups.
    auto curve = std::make_shared<const PathCurve>(points, type, closed);
    curves_.push_back({std::move(points), type, closed, curve});
    return curve;
}

PathTween* PathTweenSystem::Add(std::unique_ptr<PathTween> tween) {
    tweens_.push_back(std::move(tween));
    return tweens_.back().get();
}

void PathTweenSystem::Release(PathTween* tween) {
    // Erasing now would shift the list under the running loop and could destroy the tween whose
    // own method is still on the stack.
    if (advancing_) {
        releasePending_ = true;
        return;
    }
    std::erase_if(tweens_, [tween](const std::unique_ptr<PathTween>& t) { return t.get() == tween; });
}

int PathTweenSystem::KillAllOf(const Transform& target) {
    // Collected first because Kill can erase from tweens_ through Release, which would upset a
    // loop over it.
    std::vector<PathTween*> doomed;
    for (const auto& t : tweens_)
        if (!t->isKilled() && t->target() == &target) doomed.push_back(t.get());
    for (PathTween* t : doomed) t->Kill();
    return static_cast<int>(doomed.size());
}

void PathTweenSystem::Advance(float deltaTime, float) {
    advancing_ = true;
    const size_t count = tweens_.size();  // tweens made during the pass start next frame
    // Goes by index because a tween added during the pass can reallocate the vector and would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) tweens_[i]->Advance(deltaTime);
    advancing_ = false;
    if (releasePending_) {
        releasePending_ = false;
        std::erase_if(tweens_, [](const std::unique_ptr<PathTween>& t) { return t->isKilled(); });
    }
}

}  // namespace engine
