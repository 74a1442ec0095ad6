// The play state of one clip inside an Animation player: where it is, how fast and which way
// it runs, how much it weighs in the blend, and how it wraps at its ends.
#pragma once

#include "engine/anim/animation_clip.h"

#include <string>
#include <vector>

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, AnimationClip* clip, WrapMode wrapMode)
        : wrapMode(wrapMode), name_(std::move(name)), clip_(clip) {}

    float speed = 1.0f;   // negative plays backwards
    float weight = 0.0f;  // may exceed 1; the blend divides by the total
    WrapMode wrapMode;

    // The state plays; its player switches it (Play, CrossFade, Blend, Stop).
    bool enabled() const { return enabled_; }

    const std::string& name() const { return name_; }
    AnimationClip* clip() const { return clip_.get(); }
    float length() const;

    // Seconds since the start; a looping state keeps counting past its length.
    float time() const { return static_cast<float>(time_); }
    // Moving the time by hand jumps: events between the old and the new time do not fire.
    void SetTime(float seconds);
    float normalizedTime() const;
    void SetNormalizedTime(float fraction);

    // Once unless the state or its player says otherwise.
    WrapMode effectiveWrapMode() const { return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode; }
    // The clip time that `time()` shows under the wrap mode.
    float LocalTime() const;

private:
    friend class Animation;

    void Rewind();
    void FadeTo(float target, float seconds, bool stopAtZero);

    bool enabled_ = false;
    std::string name_;
    Ptr<AnimationClip> clip_;
    double time_ = 0;
    bool eventsFromStart_ = true;  // an event exactly at the current time still fires
    bool fading_ = false;
    bool stopWhenFaded_ = false;
    float fadeTarget_ = 0;
    float fadeSpeed_ = 0;          // weight per second
    std::vector<int> channelOfTrack_;
    bool tracksShareChannels_ = false;  // two tracks of the clip animate one value
};

}  // namespace engine
