/*
 * Starts a named state by handing its clip to an Animation component registered under the same
 * name. Play obtains that component through EnsurePlayer, which sets it up on first need and
 * caches it in player_. A successful start is recorded in current_, which OnEnable clears and both
 * Play and IsPlaying compare against.
 */
#include "engine/anim/animator.h"

#include "engine/core/log.h"

namespace engine {

Animation* Animator::EnsurePlayer() {
    if (Animation* player = player_.get()) return player;
    Animation* player = GetComponent<Animation>();
    if (!player) {
        player = gameObject().AddComponent<Animation>();
        player->playAutomatically = false;
    }
    // Runs when no player is cached, so a state added to the list after that does not reach the
    // player.
    for (const AnimatorState& s : states) {
        if (AnimationClip* c = s.clip.get()) {
            player->AddClip(c, s.name);
            player->GetState(s.name)->speed = s.speed;
        }
    }
    player_ = player;
    return player;
}

void Animator::OnEnable() {
    current_.clear();
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer > 0) {
        Log::Error("Animator on '" + gameObject().name() + "' has one layer; asked for layer " + std::to_string(layer));
        return;
    }
    Animation* player = EnsurePlayer();
    AnimationState* state = player->GetState(stateName);
    if (!state) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    // Asked before the Play call below, which can change the answer.
    const bool sameState = current_ == stateName && player->IsPlaying(stateName);
    if (!player->Play(stateName)) return;
    if (normalizedTime != Mathf::NegativeInfinity)
        state->SetNormalizedTime(normalizedTime);
    else if (!sameState)
        state->SetTime(0);
    // Reached after a successful start, so a refused one leaves the previous name in place.
    current_ = std::string(stateName);
}

bool Animator::IsPlaying(std::string_view stateName) const {
    Animation* player = player_.get();
    return player && current_ == stateName && player->IsPlaying(stateName);
}

}  // namespace engine
