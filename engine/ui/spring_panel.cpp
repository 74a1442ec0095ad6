/*
 * Eases an object, or the scroll view on it, towards a target position, then disables itself and
 * reports once.
 */
#include "engine/ui/spring_panel.h"

#include "engine/math/mathf.h"
#include "engine/ui/ui_scroll_view.h"

#include <cmath>

namespace engine {

SpringPanel* SpringPanel::Begin(GameObject* object, Vector3 position, float strength) {
    if (!object) return nullptr;
    SpringPanel* spring = object->GetComponent<SpringPanel>();
    if (!spring) spring = object->AddComponent<SpringPanel>();
    spring->target = position;
    spring->strength = strength;
    // Drops the handler of an earlier run; a caller that wants one sets it after Begin.
    spring->onFinished = nullptr;
    spring->SetEnabled(true);
    return spring;
}

float SpringPanel::SpringLerp(float strength, float deltaTime) {
    // The same as lerping a thousandth of `strength` once per millisecond.
    const float ms = std::round(std::min(deltaTime, 1.0f) * 1000.0f);
    // Strength 10 over 16 ms gives 1 - 0.99^16, about 0.15 of the way.
    return 1.0f - std::pow(Mathf::Clamp01(1.0f - 0.001f * strength), ms);
}

void SpringPanel::Update() {
    const Vector3 before = transform().localPosition();
    Vector3 after = Vector3::LerpUnclamped(before, target, SpringLerp(strength, Time::unscaledDeltaTime()));
    const bool arrived = (after - target).magnitude() < 0.01f;
    // Snaps onto the target, which the easing alone would only approach.
    if (arrived) after = target;
    if (UIScrollView* scroll = GetComponent<UIScrollView>())
        scroll->MoveRelative(after - before);
    else
        transform().SetLocalPosition(after);
    if (arrived) {
        // Disabled before the callback, so a handler may call Begin again. The copy keeps the
        // function alive when Begin clears onFinished.
        SetEnabled(false);
        if (auto callback = onFinished) callback();
    }
}

}  // namespace engine
