/*
 * Maps a state's running time, which may lie outside the clip, to a time within it, and sets up
 * weight fades; without a clip or length, that time is 0.
 */
#include "engine/anim/animation_state.h"

#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationState::length() const {
    AnimationClip* c = clip_.get();
    return c ? c->length() : 0.0f;
}

void AnimationState::SetTime(float seconds) {
    time_ = seconds;
    eventsFromStart_ = true;
}

float AnimationState::normalizedTime() const {
    float l = length();
    return l > 0 ? static_cast<float>(time_ / l) : 0.0f;
}

void AnimationState::SetNormalizedTime(float fraction) { SetTime(fraction * length()); }

float AnimationState::LocalTime() const {
    const double l = length();
    if (l <= 0) return 0;
    switch (effectiveWrapMode()) {
        case WrapMode::Loop: {
            double t = std::fmod(time_, l);
            // fmod keeps the sign: played backwards to -0.25, a 1 s clip shows 0.75.
            return static_cast<float>(t < 0 ? t + l : t);
        }
        case WrapMode::PingPong: {
            double t = std::fmod(std::fabs(time_), 2 * l);
            // A cycle is there and back: at 1.6 s, a 1 s clip shows 0.4.
            return static_cast<float>(t > l ? 2 * l - t : t);
        }
        default: return static_cast<float>(std::clamp(time_, 0.0, l));
    }
}

void AnimationState::Rewind() {
    time_ = 0;
    eventsFromStart_ = true;
}

void AnimationState::FadeTo(float target, float seconds, bool stopAtZero) {
    stopWhenFaded_ = stopAtZero;
    if (seconds <= 0) {
        weight = target;
        fading_ = false;
        return;
    }
    fading_ = true;
    fadeTarget_ = target;
    // The fade is kept as a rate: from 0.2 to 1 in 0.4 s is 2 per second.
    fadeSpeed_ = std::fabs(target - weight) / seconds;
}

}  // namespace engine
