// Advances every enabled Animation player once a frame, on scaled time or on real time as the
// player's update mode says, after the frame's coroutines, so that a clip started by a coroutine
// moves in the same frame.
#pragma once

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <vector>

namespace engine {

class Animation;

class AnimationSystem : public WorldSystem {
public:
    int order() const override { return 100; }
    void Advance(float deltaTime, float unscaledDeltaTime) override;

    void Add(Animation* player);
    void Remove(Animation* player);
    int playerCount() const { return live_; }

private:
    // Players join in OnEnable and leave in OnDisable, before they can be freed: the list holds
    // them directly.
    std::vector<Animation*> players_;
    int live_ = 0;
    bool advancing_ = false;
};

}  // namespace engine
