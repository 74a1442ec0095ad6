/*
 * Moves a factor between 0 and 1 as frame time passes, eases it and hands it to OnUpdate, which
 * each kind implements. OnEnable registers the tweener with the UI system, whose walk calls
 * Advance, and OnDisable takes it off. The direction lives in the sign of amountPerDelta_; the
 * speed is worked out from duration at every step.
 */
#include "engine/ui/ui_tweener.h"

#include "engine/math/mathf.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace engine {

namespace {

UITweener* gCurrent = nullptr;

float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

UITweener* UITweener::current() { return gCurrent; }

float UITweener::Ease(UITweenMethod method, float t) {
    const float halfPi = Mathf::PI * 0.5f;
    switch (method) {
        case UITweenMethod::Linear: return t;
        case UITweenMethod::EaseIn: return 1.0f - std::sin(halfPi * (1.0f - t));
        case UITweenMethod::EaseOut: return std::sin(halfPi * t);
        case UITweenMethod::EaseInOut: return t - std::sin(t * 2.0f * Mathf::PI) / (2.0f * Mathf::PI);
        case UITweenMethod::BounceIn: return 1.0f - BounceOut(1.0f - t);
        case UITweenMethod::BounceOut: return BounceOut(t);
    }
    return t;
}

// Signed factor change per second: a duration of 0.5 gives 2, or -2 in reverse.
float UITweener::amountPerDelta() const {
    const float size = duration > 0 ? 1.0f / duration : 1000.0f;
    return amountPerDelta_ < 0 ? -size : size;
}

void UITweener::OnEnable() {
    if (UISystem* ui = UISystem::Current()) ui->AddTweener(this);
}

void UITweener::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->RemoveTweener(this);
}

void UITweener::SetTweenFactor(float factor) {
    factor_ = Mathf::Clamp01(factor);
    Sample(factor_, false);
}

// The factor is kept, so an enabled tweener just turns round where it is; a disabled one also
// counts its delay again.
void UITweener::Play(bool forward) {
    amountPerDelta_ = forward ? 1.0f : -1.0f;
    if (!enabled()) {
        started_ = false;
        SetEnabled(true);
    }
}

void UITweener::Toggle() { Play(direction() < 0); }

void UITweener::ResetToBeginning() {
    started_ = false;
    factor_ = amountPerDelta_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
    OnUpdate(Ease(method, Mathf::Clamp01(factor)), isFinished);
}

void UITweener::Advance(float deltaTime, float unscaledDeltaTime) {
    float dt = ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 0.02 s of delay left and a 0.05 s frame, delayLeft_ becomes -0.03 and the tween
        // moves by 0.03 s.
        dt = -delayLeft_;  // the part of this frame after the delay
        delayLeft_ = 0;
    }
    const float step = amountPerDelta();
    factor_ += dt * step;
    if (style == UITweenStyle::Loop) {
        // Wrapping keeps the overshoot: 1.2 becomes 0.2, and in reverse -0.2 becomes 0.8.
        if (factor_ > 1) factor_ -= std::floor(factor_);
        else if (factor_ < 0) factor_ -= std::floor(factor_);
    } else if (style == UITweenStyle::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot and turns round: 1.2 becomes 0.8, now falling.
            factor_ = 1 - (factor_ - std::floor(factor_));
            amountPerDelta_ = -amountPerDelta_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = -amountPerDelta_;
        }
    }
    // Frame deltas rarely sum to exactly the duration; a hair short counts as there.
    constexpr float kSlack = 1e-5f;
    // Without a duration, a Once tween finishes on its first step after the delay, whatever its
    // factor.
    const bool finished = style == UITweenStyle::Once &&
                          (duration <= 0 || (step > 0 && factor_ >= 1 - kSlack) || (step < 0 && factor_ <= kSlack));
    if (!finished) {
        Sample(factor_, false);
        return;
    }
    factor_ = step > 0 ? 1.0f : 0.0f;  // land exactly on the end, not a hair short of it
    Sample(factor_, true);
    // Off before the finished list runs, so a handler may play it again.
    SetEnabled(false);
    UITweener* previous = gCurrent;
    gCurrent = this;
    EventDelegate::Execute(onFinished);
    gCurrent = previous;
}

}  // namespace engine
