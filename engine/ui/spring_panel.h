// Springs its object's local position towards `target` (on real time) and turns itself off
// there. On a scroll view it moves the content, keeping the clipping window in place.
#pragma once

#include "engine/core/behaviour.h"

#include <functional>

namespace engine {

class SpringPanel : public Behaviour {
public:
    Vector3 target;
    float strength = 10;
    std::function<void()> onFinished;

    // Starts (or retargets) the spring of `object`, adding one when it has none.
    static SpringPanel* Begin(GameObject* object, Vector3 position, float strength);

    // The share of the way a spring of `strength` covers in `deltaTime` seconds.
    static float SpringLerp(float strength, float deltaTime);

    static void Describe(TypeInfo<SpringPanel>& t) {
        t.Field("target", &SpringPanel::target).Field("strength", &SpringPanel::strength);
    }

protected:
    void Update() override;
};

}  // namespace engine
