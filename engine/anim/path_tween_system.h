// Owns the world's path tweens and advances them once a frame on scaled time, after the
// animations, so a coroutine that plays a stretch sees it move in the same frame.
#pragma once

#include "engine/anim/path_curve.h"
#include "engine/core/world.h"

#include <memory>
#include <vector>

namespace engine {

class PathTween;
class Transform;

class PathTweenSystem : public WorldSystem {
public:
    ~PathTweenSystem() override;
    int order() const override { return 200; }
    void Advance(float deltaTime, float unscaledDeltaTime) override;

    PathTween* Add(std::unique_ptr<PathTween> tween);
    // Frees a killed tween now, or after the running pass.
    void Release(PathTween* tween);
    int KillAllOf(const Transform& target);
    int tweenCount() const { return static_cast<int>(tweens_.size()); }

    // The curve through these points, shared with every live tween on the same path: a crowd
    // walking a few paths reads a few curves.
    std::shared_ptr<const PathCurve> Curve(std::vector<Vector3> points, PathType type, bool closed);

private:
    struct SharedCurve {
        std::vector<Vector3> points;
        PathType type;
        bool closed;
        std::weak_ptr<const PathCurve> curve;
    };
    std::vector<std::unique_ptr<PathTween>> tweens_;
    std::vector<SharedCurve> curves_;
    bool advancing_ = false;
    bool releasePending_ = false;
};

}  // namespace engine
