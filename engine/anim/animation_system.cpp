#include "engine/anim/animation_system.h"

#include "engine/anim/animation.h"

#include <algorithm>

namespace engine {

void AnimationSystem::Add(Animation* player) {
    players_.emplace_back(player);
    ++live_;
}

void AnimationSystem::Remove(Animation* player) {
    auto it = std::find(players_.begin(), players_.end(), player);
    if (it == players_.end()) return;
    --live_;
    // Removal during the frame's pass leaves a hole; the pass closes it.
    if (advancing_)
        *it = nullptr;
    else
        players_.erase(it);
}

namespace {
float DeltaOf(const Animation& player, float deltaTime, float unscaledDeltaTime) {
    return player.updateMode == AnimationUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
}
}  // namespace

void AnimationSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    advancing_ = true;
    const size_t count = players_.size();  // players made during the pass start next frame
    for (size_t i = 0; i < count; ++i)
        if (Animation* player = players_[i]) player->Advance(DeltaOf(*player, deltaTime, unscaledDeltaTime));
    advancing_ = false;
    std::erase(players_, nullptr);
    live_ = static_cast<int>(players_.size());
}

}  // namespace engine
