// A state player over the clip player: named states, each a clip, played by name from a
// normalized time. Its Animation sits on the same object (added when missing).
#pragma once

#include "engine/anim/animation.h"
#include "engine/core/behaviour.h"
#include "engine/math/mathf.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    Ptr<AnimationClip> clip;
    float speed = 1.0f;

    static void Describe(TypeInfo<AnimatorState>& t) {
        t.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
    }
};

class Animator : public Behaviour {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // played when the object is shown; "" plays nothing

    static void Describe(TypeInfo<Animator>& t) {
        t.Field("states", &Animator::states).Field("defaultState", &Animator::defaultState);
    }

    // Jumps to the state at `normalizedTime` (0 start, 1 end). Without a time, a state that
    // already plays goes on and another starts from its beginning. One layer: `layer` is
    // accepted for the caller's sake and must be -1 or 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    // The state playing now, or "".
    const std::string& currentState() const { return current_; }
    bool IsPlaying(std::string_view stateName) const;

protected:
    void OnEnable() override;

private:
    Animation* EnsurePlayer();

    Ptr<Animation> player_;
    std::string current_;
};

}  // namespace engine
