/*
 * Plays named clips on an object and the objects below it, posing transforms, active flags and
 * material colours. Each clip becomes a state on first use, and its tracks are mapped to channels,
 * one per target path and property, so that clips driving the same thing meet there. Play,
 * CrossFade and Blend switch states and set weights without touching the pose. Advance then moves
 * the times, applies the pose, stops what has ended and sends the events last. Channels and
 * bindings are parallel lists that share one index.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Null when there is no current world; callers must check.
AnimationSystem* System() {
    World* world = World::Current();
    return world ? world->GetSystem<AnimationSystem>() : nullptr;
}

// Tints the material that the object's renderer draws with (its own instance, or its group's,
// so a composed model flashes as one).
void ApplyMaterialColor(Transform& target, const std::string& property, Color value, float share) {
    MeshRenderer* renderer = target.GetComponent<MeshRenderer>();
    if (!renderer) return;
    Material* material = renderer->material();
    // A partial share starts from the colour the material has now, so the result depends on what
    // was last written to it.
    if (share < 1) value = Color::LerpUnclamped(material->GetColor(property), value, share);
    material->SetColor(property, value);
}

// A clip that a huge step would wrap thousands of times fires its events for this many passes.
constexpr double kMaxEventPasses = 64;
}  // namespace

// The system joined is remembered, so that OnDisable leaves that same one even if another world is
// current by then.
void Animation::OnEnable() {
    system_ = System();
    if (system_) system_->Add(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    Stop();
    // It leaves the list it joined, which holds it by pointer until then.
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

void Animation::EnsureStates() {
    if (statesBuilt_) return;
    // Set before any state is added, because GetState below calls back into this method and would
    // otherwise recurse without end. For clips with equal names the first wins, and the default
    // clip comes before the list.
    statesBuilt_ = true;
    if (AnimationClip* c = clip.get()) AddState(c->name(), c);
    for (const Ptr<AnimationClip>& p : clips)
        if (AnimationClip* c = p.get(); c && !GetState(c->name())) AddState(c->name(), c);
}

// The clip's own wrap mode wins; the player's applies only where the clip says Default. The
// channel list runs parallel to the clip's tracks, one index for each.
AnimationState& Animation::AddState(std::string name, AnimationClip* stateClip) {
    WrapMode mode = stateClip->wrapMode() != WrapMode::Default ? stateClip->wrapMode() : wrapMode;
    auto state = std::make_unique<AnimationState>(std::move(name), stateClip, mode);
    for (const AnimationTrack& track : stateClip->tracks()) state->channelOfTrack_.push_back(ChannelFor(track));
    // Sorting a copy brings equal channels together: {0, 2, 0} becomes {0, 0, 2}, so the state is
    // marked as sharing. ApplyPose must then blend, since writing track by track would let the
    // last one win.
    std::vector<int> sorted = state->channelOfTrack_;
    std::sort(sorted.begin(), sorted.end());
    state->tracksShareChannels_ = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    states_.push_back(std::move(state));
    return *states_.back();
}

// Finds the channel by path, property and material property, or appends one. States store these
// indices, so channels must not be reordered or removed. An empty path means the player's own
// object.
int Animation::ChannelFor(const AnimationTrack& track) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        const ChannelBinding& b = bindings_[i];
        if (channels_[i].property == track.property && b.path == track.path && b.materialProperty == track.materialProperty)
            return static_cast<int>(i);
    }
    Channel channel;
    channel.property = track.property;
    channel.target = track.path.empty() ? &transform() : transform().Find(track.path);
    channels_.push_back(channel);
    bindings_.push_back({track.path, track.materialProperty});
    targetsBound_ = false;
    return static_cast<int>(channels_.size() - 1);
}

// Looks up only channels whose target is empty. It runs when a state starts and on Sample, so a
// child added while a clip plays is not picked up until then.
void Animation::ResolveTargets() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        const std::string& path = bindings_[i].path;
        if (!c.target) c.target = path.empty() ? &transform() : transform().Find(path);
    }
    targetsBound_ = false;
}

void Animation::BindTargets() {
    if (!root_) root_ = &transform();  // an object keeps its transform for life
    const Transform& self = *root_;
    // The bound pointers stay valid as long as the subtree version does, so an unchanged tree
    // costs one comparison instead of a check for each channel.
    if (targetsBound_ && boundVersion_ == self.subtreeVersion()) return;
    targetsBound_ = true;
    boundVersion_ = self.subtreeVersion();
    for (Channel& c : channels_) {
        Transform* target = c.target.get();
        // A target moved out of this tree is not guarded by its version: it is looked up.
        c.bound = target && target->IsChildOf(self) ? target : nullptr;
    }
}

void Animation::AddClip(AnimationClip* newClip, std::string name) {
    if (!newClip) return;
    // The states must exist first; built later, they could add a second state under this name.
    EnsureStates();
    auto same = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == name; });
    if (same != states_.end()) {
        // This destroys the old state, so a pointer got earlier from GetState for this name is no
        // longer valid, and the list of playing states has to be rebuilt.
        states_.erase(same);
        playingStale_ = true;
    }
    AddState(std::move(name), newClip);
}

int Animation::GetClipCount() const {
    const_cast<Animation*>(this)->EnsureStates();
    return static_cast<int>(states_.size());
}

AnimationState* Animation::GetState(std::string_view name) {
    EnsureStates();
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
    // A missing name is logged and answered with a state that has no clip and is not in the list,
    // so settings written to it affect nothing that plays.
    if (AnimationState* state = GetState(name)) return *state;
    Log::Error("Animation on '" + gameObject().name() + "' has no clip '" + std::string(name) + "'");
    // One stand-in, reset on each use, so references to it never dangle.
    if (detached_)
        *detached_ = AnimationState(std::string(name), nullptr, WrapMode::Once);
    else
        detached_ = std::make_unique<AnimationState>(std::string(name), nullptr, WrapMode::Once);
    return *detached_;
}

// Goes by the clip's name, so a clip assigned after the states were built needs AddClip before it
// can be found.
bool Animation::Play() {
    EnsureStates();
    AnimationClip* c = clip.get();
    return c && Play(c->name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) {
        Log::Warning("Animation on '" + gameObject().name() + "' cannot play '" + std::string(name) + "': no such clip");
        return false;
    }
    if (!isActiveAndEnabled()) return false;
    // The others stop and rewind at once. The named state, if already playing, keeps its time: it
    // only returns to full weight and drops its fade.
    for (auto& other : states_)
        if (other.get() != state) StopState(*other);
    if (!state->enabled()) {
        SetEnabled(*state, true);
        // A step leaves out its starting instant, so without this flag an event at time 0 would
        // not fire on the first step.
        state->eventsFromStart_ = true;
        ResolveTargets();
    }
    state->weight = 1.0f;
    state->fading_ = false;
    return true;
}

// A state that starts here comes in from weight 0, while one already playing fades from the weight
// it has. Unlike Play, an unknown name is ignored without a warning.
void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* state = GetState(name);
    if (!state || !isActiveAndEnabled()) return;
    for (auto& other : states_)
        if (other.get() != state && other->enabled()) other->FadeTo(0.0f, fadeLength, true);
    if (!state->enabled()) {
        SetEnabled(*state, true);
        state->eventsFromStart_ = true;
        state->weight = 0.0f;
        ResolveTargets();
    }
    state->FadeTo(1.0f, fadeLength, false);
}

// Leaves the other states as they are, so several can play together, each with its own weight.
void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* state = GetState(name);
    if (!state || !isActiveAndEnabled()) return;
    if (!state->enabled()) {
        SetEnabled(*state, true);
        state->eventsFromStart_ = true;
        state->weight = 0.0f;
        ResolveTargets();
    }
    state->FadeTo(targetWeight, fadeLength, false);
}

void Animation::StopState(AnimationState& state) {
    SetEnabled(state, false);
    state.weight = 0.0f;
    state.fading_ = false;
    state.Rewind();
}

// Switching through here marks the playing list as stale; setting the flag directly would leave a
// started state out of the list, and it would not advance.
void Animation::SetEnabled(AnimationState& state, bool enabled) {
    if (state.enabled_ == enabled) return;
    state.enabled_ = enabled;
    playingStale_ = true;
}

// The list is refilled in place, in the order of the states, so a reference held by a caller sees
// the new contents after a rebuild.
const std::vector<AnimationState*>& Animation::Playing() {
    if (playingStale_) {
        playingStale_ = false;
        playing_.clear();
        for (const auto& s : states_)
            if (s->enabled_) playing_.push_back(s.get());
    }
    return playing_;
}

void Animation::Stop() {
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) StopState(*state);
}

bool Animation::isPlaying() const {
    if (!isActiveAndEnabled()) return false;
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled(); });
}

bool Animation::IsPlaying(std::string_view name) const {
    if (!isActiveAndEnabled()) return false;
    for (const auto& s : states_)
        if (s->name() == name) return s->enabled();
    return false;
}

// Poses the enabled states at their present times; no time passes and no event fires.
void Animation::Sample() {
    EnsureStates();
    ResolveTargets();
    ApplyPose();
}

void Animation::Sample(std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) return;
    ResolveTargets();
    // Posed alone and in full, whether it plays or not; its own switches are left as they were.
    std::vector<std::pair<bool, float>> saved;
    // The saved pairs follow the order of the states and are put back by index. The time is not
    // touched, so a caller chooses the pose by setting the state's time first.
    for (auto& s : states_) {
        saved.emplace_back(s->enabled(), s->weight);
        SetEnabled(*s, s.get() == state);
        s->weight = s.get() == state ? 1.0f : 0.0f;
    }
    ApplyPose();
    for (size_t i = 0; i < states_.size(); ++i) {
        SetEnabled(*states_[i], saved[i].first);
        states_[i]->weight = saved[i].second;
    }
}

void Animation::Advance(float deltaTime) {
    pendingEvents_.clear();
    // Passes walk the list by index: a state switched meanwhile stays in it, skipped by its flag,
    // and a hook that has the list rebuilt leaves every entry a live state.
    const std::vector<AnimationState*>& playing = Playing();
    if (playing.empty()) return;
    for (size_t i = 0; i < playing.size(); ++i) AdvanceState(*playing[i], deltaTime, pendingEvents_);
    ApplyPose();
    // Clips of Once mode that reached their end were posed there; now they stop.
    for (size_t i = 0; i < playing.size(); ++i) {
        AnimationState* s = playing[i];
        if (!s->enabled()) continue;
        const double l = s->length();
        // Times of Once clips are clamped to the clip, so they land exactly on an end and these
        // comparisons hold. At speed 0 a clip does not end.
        const bool ended = s->effectiveWrapMode() == WrapMode::Once &&
                           ((s->speed > 0 && s->time_ >= l) || (s->speed < 0 && s->time_ <= 0));
        const bool fadedOut = s->stopWhenFaded_ && !s->fading_ && s->weight <= 0;
        if (ended || fadedOut) StopState(*s);
    }
    // Events go out after the stops, so that an event at the end of a Once clip can play the same
    // clip again: its state is already off and rewound, and it starts afresh. Sent earlier, that
    // restart would be undone by the loop above.
    Fire();
}

void Animation::AdvanceState(AnimationState& state, float deltaTime, std::vector<PendingEvent>& events) {
    if (state.fading_) {
        state.weight = Mathf::MoveTowards(state.weight, state.fadeTarget_, state.fadeSpeed_ * deltaTime);
        // The exact comparison works because MoveTowards returns the target itself once it is
        // within one step.
        if (state.weight == state.fadeTarget_) state.fading_ = false;
    }
    AnimationClip* c = state.clip();
    if (!c) {
        SetEnabled(state, false);
        return;
    }
    const double from = state.time_;
    double to = from + static_cast<double>(deltaTime) * state.speed;
    const double l = c->length();
    const WrapMode mode = state.effectiveWrapMode();
    // A clip of zero length is treated as single too, because the looping branch divides by the
    // length. Looping times are not wrapped here: they keep growing, and the passes are counted
    // from them.
    const bool single = mode == WrapMode::Once || mode == WrapMode::ClampForever || l <= 0;
    if (single) to = std::clamp(to, 0.0, l);
    state.time_ = to;

    const bool includeFrom = state.eventsFromStart_;
    state.eventsFromStart_ = false;
    if (c->events().empty() || (from == to && !includeFrom)) return;

    const bool forward = to >= from;
    // The start is left out and the end is included, so steps that meet share no instant. With
    // steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 fires in the first only.
    auto inPass = [&](double t) {
        if (includeFrom && t == from) return true;
        return forward ? (t > from && t <= to) : (t < from && t >= to);
    };
    const size_t first = events.size();
    if (single) {
        for (const AnimationEvent& e : c->events())
            if (inPass(e.time)) events.push_back({e.time, e});
    } else {
        // Each pass k places the clip's events at k * l. With length 1, a step from 0.9 to 2.1 and
        // an event at 0.5, passes 0 to 2 give 0.5, 1.5 and 2.5, and only 1.5 fires.
        double lo = std::min(from, to), hi = std::max(from, to);
        double kFirst = std::floor(lo / l), kLast = std::floor(hi / l);
        // Over the limit, the passes nearest the end of the step are kept, whichever way time
        // runs.
        if (kLast - kFirst > kMaxEventPasses) {
            if (forward)
                kFirst = kLast - kMaxEventPasses;
            else
                kLast = kFirst + kMaxEventPasses;
        }
        for (double k = kFirst; k <= kLast; ++k) {
            // Odd passes run backwards: with length 2, an event at 0.5 falls at 2 + 1.5 = 3.5 in
            // pass 1. The absolute value is needed because fmod of a negative pass number is
            // negative.
            const bool mirrored = mode == WrapMode::PingPong && std::fmod(std::fabs(k), 2.0) == 1.0;
            for (const AnimationEvent& e : c->events()) {
                double local = mirrored ? l - e.time : e.time;
                // A ping-pong turn is one instant of two passes; it fires once.
                if (mode == WrapMode::PingPong && local >= l) continue;
                double t = k * l + local;
                if (inPass(t)) events.push_back({t, e});
            }
        }
    }
    // Only this state's own events are sorted, so those of earlier states stay in front. The
    // stable sort keeps clip order for events at one instant, and reversed playback gets
    // descending times.
    std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(first), events.end(),
                     [forward](const PendingEvent& a, const PendingEvent& b) { return forward ? a.at < b.at : a.at > b.at; });
}

void Animation::ApplyPose() {
    // Most players play one clip at a time: its pose needs no blending.
    const AnimationState* sole = nullptr;
    int posing = 0;
    const std::vector<AnimationState*>& playing = Playing();
    for (const AnimationState* s : playing)
        if (s->enabled() && s->weight > 0 && s->clip()) {
            sole = s;
            ++posing;
        }
    if (posing == 0) return;
    BindTargets();
    // The direct path needs full weight, as it mixes in nothing of the object's present pose, and
    // one track per channel, as each write replaces the last.
    if (posing == 1 && sole->weight == 1.0f && !sole->tracksShareChannels_) {
        ApplySoleState(*sole);
        return;
    }

    blend_.assign(channels_.size(), BlendSum{});
    for (const AnimationState* s : playing) {
        if (!s->enabled() || s->weight <= 0) continue;
        AnimationClip* c = s->clip();
        if (!c) continue;
        const float local = s->LocalTime();
        const auto& tracks = c->tracks();
        for (size_t i = 0; i < tracks.size(); ++i) {
            const int index = s->channelOfTrack_[i];
            BlendSum& blend = blend_[static_cast<size_t>(index)];
            Vector4 v = tracks[i].Evaluate(local);
            if (channels_[static_cast<size_t>(index)].property == AnimatedProperty::LocalRotation) {
                // Angles are blended as quaternions, since plain numbers mislead: 350 and 10
                // degrees would average to 180.
                Quaternion q = Quaternion::Euler(v.x, v.y, v.z);
                v = Vector4(q.x, q.y, q.z, q.w);
                // q and -q are one rotation: sum them on the same side.
                if (blend.weight > 0 && Vector4::Dot(blend.sum, v) < 0) v = -v;
            }
            blend.sum = blend.sum + v * s->weight;
            blend.weight += s->weight;
        }
    }
    // Values 4 and 8 at weights 0.5 and 0.25 sum to 4 over 0.75, a mean of 5.33; written with
    // share 0.75 onto a present 0, this gives 4. Weights totalling more than 1 are averaged and
    // written in full.
    for (size_t i = 0; i < channels_.size(); ++i) {
        const BlendSum& b = blend_[i];
        // Under a total weight of 1 the rest of the pose is what the object had.
        if (b.weight > 0) Write(channels_[i], static_cast<int>(i), b.sum * (1.0f / b.weight), std::min(b.weight, 1.0f));
    }
}

void Animation::ApplySoleState(const AnimationState& state) {
    const float local = state.LocalTime();
    const auto& tracks = state.clip()->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const int index = state.channelOfTrack_[i];
        const Channel& channel = channels_[static_cast<size_t>(index)];
        Vector4 v = tracks[i].Evaluate(local);
        if (channel.property == AnimatedProperty::LocalRotation) {
            const Quaternion q = Quaternion::Euler(v.x, v.y, v.z);
            v = Vector4(q.x, q.y, q.z, q.w);
        }
        Write(channel, index, v, 1.0f);
    }
}

void Animation::Write(const Channel& channel, int index, Vector4 v, float share) {
    Transform* target = TargetOf(channel);
    // A channel without a target is skipped, so the rest of the clip still plays when a named
    // child is absent.
    if (!target) return;
    switch (channel.property) {
        case AnimatedProperty::LocalPosition:
            target->SetLocalPosition(share < 1 ? Vector3::LerpUnclamped(target->localPosition(), Vector3(v), share) : Vector3(v));
            break;
        case AnimatedProperty::LocalScale:
            target->SetLocalScale(share < 1 ? Vector3::LerpUnclamped(target->localScale(), Vector3(v), share) : Vector3(v));
            break;
        case AnimatedProperty::LocalRotation: {
            const Quaternion q(v.x, v.y, v.z, v.w);  // SetLocalRotation normalises the blend
            target->SetLocalRotation(share < 1 ? Quaternion::Slerp(target->localRotation(), Quaternion::Normalize(q), share) : q);
            break;
        }
        case AnimatedProperty::Active:
            // On and off cannot be mixed, so the switch waits for at least half the share. Two
            // clips of equal weight that disagree average 0.5, which counts as off.
            if (share >= 0.5f) target->gameObject().SetActive(v.x > 0.5f);
            BindTargets();  // its hooks may have changed the tree
            break;
        case AnimatedProperty::MaterialColor:
            ApplyMaterialColor(*target, bindings_[static_cast<size_t>(index)].materialProperty, Color(v), share);
            break;
    }
}

void Animation::Fire() {
    if (pendingEvents_.empty()) return;
    // A receiver may play, stop or destroy this player: send from a batch of our own.
    std::vector<PendingEvent> batch = std::move(pendingEvents_);
    pendingEvents_.clear();
    Ptr<Animation> self(this);
    for (const PendingEvent& p : batch) {
        // Checked before each message: once a receiver has destroyed the player, the rest of the
        // batch is dropped. Merely stopping it does not hold back events already collected.
        if (!self || IsDestroying()) return;
        gameObject().SendMessage(p.event.function, p.event.argument, false);
    }
}

}  // namespace engine
