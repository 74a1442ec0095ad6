// The legacy clip player: clips by name, one or several playing at once with weights, each with
// its own speed, time and wrap mode, and events that call the object's methods by name.
//
//   anim->Play("Shoot");                 // stops every other clip
//   anim->CrossFade("Walk", 0.2f);       // fades the others out
//   anim->Blend("Magazine", 3.0f, 0.3f); // weights above 1 outweigh the rest
//   (*anim)["Reload"].speed = 1.2f;
//
// A player on a hidden object plays nothing and reports nothing as playing; showing it again
// starts the default clip when playAutomatically is set.
#pragma once

#include "engine/anim/animation_state.h"
#include "engine/core/behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;

// Which clock a player follows: the scaled game time, or real time, for UI that moves while the
// game is frozen (time scale 0).
ENGINE_ENUM(AnimationUpdateMode, Normal, UnscaledTime)

class Animation : public Behaviour {
public:
    Ptr<AnimationClip> clip;                // the default clip
    std::vector<Ptr<AnimationClip>> clips;  // every clip it can play, by the clip's name
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  // for clips that do not set their own
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

    static void Describe(TypeInfo<Animation>& t) {
        t.Field("clip", &Animation::clip)
            .Field("clips", &Animation::clips)
            .Field("playAutomatically", &Animation::playAutomatically)
            .Field("wrapMode", &Animation::wrapMode)
            .Field("updateMode", &Animation::updateMode);
    }

    // Plays the default clip, or the named one, and stops every other. A playing state goes on
    // from where it is. False when the clip is unknown or the object is hidden.
    bool Play();
    bool Play(std::string_view name);
    // Fades the named clip in to weight 1 and every other out over `fadeLength` seconds.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Fades the named clip towards `targetWeight`, leaving the others as they are.
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Stops and rewinds every clip, or one.
    void Stop();
    void Stop(std::string_view name);

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Applies the pose of the playing states at their current times, without advancing them.
    void Sample();
    // Applies one clip's pose at its state's time, playing or not ("rewind and show the first
    // frame" before playing it again).
    void Sample(std::string_view name);

    // The state of a clip; null when there is none of that name.
    AnimationState* GetState(std::string_view name);
    // As GetState, but never null: an unknown name logs an error and gives a detached state.
    AnimationState& operator[](std::string_view name);
    // Adds a clip under a name (replacing a state of that name).
    void AddClip(AnimationClip* newClip, std::string name);
    int GetClipCount() const;

    // One frame of play: fades, times, wrap, pose and events. Called by the animation system.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // One animated value of one object, shared by every state that animates it. What each
    // frame's pose reads sits here; what names the value sits apart in its binding.
    struct Channel {
        Ptr<Transform> target;
        // The target itself while it sits in this player's tree, whose version guards it: the
        // pose of a frame then writes without looking a handle up.
        Transform* bound = nullptr;
        AnimatedProperty property;
    };
    // A channel's share of a blend of several states.
    struct BlendSum {
        Vector4 sum;
        float weight = 0;
    };
    struct ChannelBinding {
        std::string path;
        std::string materialProperty;
    };
    struct PendingEvent {
        double at;
        AnimationEvent event;
    };

    void EnsureStates();
    AnimationState& AddState(std::string name, AnimationClip* stateClip);
    int ChannelFor(const AnimationTrack& track);
    void ResolveTargets();
    void BindTargets();
    static Transform* TargetOf(const Channel& channel) { return channel.bound ? channel.bound : channel.target.get(); }
    void ApplyPose();
    // The pose of one state that alone plays at weight 1, written straight to its targets.
    void ApplySoleState(const AnimationState& state);
    void Write(const Channel& channel, int index, Vector4 value, float share);
    void AdvanceState(AnimationState& state, float deltaTime, std::vector<PendingEvent>& events);
    void StopState(AnimationState& state);
    void SetEnabled(AnimationState& state, bool enabled);
    // The enabled states in the order of states_, rebuilt after a switch; a pass holds it while
    // it switches states, so it is only rebuilt when asked for again.
    const std::vector<AnimationState*>& Playing();
    void Fire();

    // What a frame of play reads, together on its own lines.
    alignas(64) std::vector<AnimationState*> playing_;
    std::vector<Channel> channels_;
    std::vector<PendingEvent> pendingEvents_;
    const Transform* root_ = nullptr;  // this player's transform, kept here beside what it guards
    uint32_t boundVersion_ = 0;        // the tree's version when the targets were bound
    bool playingStale_ = true;
    bool targetsBound_ = false;

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<ChannelBinding> bindings_;  // by channel
    std::vector<BlendSum> blend_;           // by channel, while several states are blended
    std::unique_ptr<AnimationState> detached_;
    AnimationSystem* system_ = nullptr;  // the one it joined when enabled
    bool statesBuilt_ = false;
};

}  // namespace engine
