// The tweener family's common part: a factor from 0 to 1 over `duration` seconds after `delay`,
// eased, played once, looped or ping-ponged, forwards or in reverse, on scaled time unless it
// ignores the time scale. Each kind applies the eased factor to one property of its object.
// An enabled tweener plays; a tweener played once disables itself at its end and then runs its
// finished list.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/event_delegate.h"

namespace engine {

ENGINE_ENUM(UITweenStyle, Once, Loop, PingPong)
ENGINE_ENUM(UITweenMethod, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut)

class UITweener : public Behaviour {
public:
    UITweenMethod method = UITweenMethod::Linear;
    UITweenStyle style = UITweenStyle::Once;
    float delay = 0;
    float duration = 1;
    bool ignoreTimeScale = false;
    int tweenGroup = 0;
    std::vector<EventDelegate> onFinished;

    // The tweener whose finished list is running.
    static UITweener* current();

    float tweenFactor() const { return factor_; }
    void SetTweenFactor(float factor);
    // +1 forwards, -1 in reverse.
    int direction() const { return amountPerDelta_ < 0 ? -1 : 1; }

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    // Back to the start of the current direction (the end when reversed), showing it now; the
    // delay counts again.
    void ResetToBeginning();
    // Shows the tween at `factor` (0..1, before easing).
    void Sample(float factor, bool isFinished);

    // Moves the tween on by a frame; the UI system calls it.
    void Advance(float deltaTime, float unscaledDeltaTime);

    static float Ease(UITweenMethod method, float factor);

    static void Describe(TypeInfo<UITweener>& t) {
        t.Field("method", &UITweener::method)
            .Field("style", &UITweener::style)
            .Field("delay", &UITweener::delay)
            .Field("duration", &UITweener::duration)
            .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
            .Field("tweenGroup", &UITweener::tweenGroup)
            .Field("onFinished", &UITweener::onFinished)
            .Method("PlayForward", &UITweener::PlayForward)
            .Method("PlayReverse", &UITweener::PlayReverse)
            .Method("Toggle", &UITweener::Toggle)
            .Method("ResetToBeginning", &UITweener::ResetToBeginning);
    }

protected:
    // Applies the eased factor.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    float amountPerDelta() const;

    float factor_ = 0;
    float amountPerDelta_ = 1;  // only its sign is kept; the size follows the duration
    bool started_ = false;
    float delayLeft_ = 0;
};

}  // namespace engine
