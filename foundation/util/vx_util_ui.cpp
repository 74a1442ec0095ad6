// VxUtil's restarts of UI tweens and anchors.
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_color.h"
#include "engine/ui/tween_position.h"
#include "engine/ui/tween_rotation.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/ui_anchor.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"

namespace game {

namespace {
// Restarts UI tweens and re-enables anchors. Both tween resets come through this helper, which
// collects one tween of each of the five kinds as base pointers, skips kinds the object lacks, and
// differs only in direction. It looks at the object alone, whereas the anchor reset covers the
// whole tree below it.
void RestartOwnTweens(engine::GameObject& object, bool forward) {
    engine::UITweener* tweens[] = {object.GetComponent<engine::TweenAlpha>(), object.GetComponent<engine::TweenScale>(),
                                   object.GetComponent<engine::TweenRotation>(), object.GetComponent<engine::TweenColor>(),
                                   object.GetComponent<engine::TweenPosition>()};
    for (engine::UITweener* tween : tweens)
        if (tween) UIHelper::Restart(*tween, forward);
}
}  // namespace

// A null object is accepted and does nothing, here and in the two resets below.
void VxUtil::ResetTweener(engine::GameObject* tweenerObject) {
    if (tweenerObject) RestartOwnTweens(*tweenerObject, true);
}

void VxUtil::ResetReverseTweener(engine::GameObject* tweenerObject) {
    if (tweenerObject) RestartOwnTweens(*tweenerObject, false);
}

void VxUtil::ResetUiAnchors(engine::GameObject* obj) {
    if (!obj) return;
    for (engine::UIAnchor* anchor : obj->GetComponentsInChildren<engine::UIAnchor>(true)) anchor->SetEnabled(true);
}

}  // namespace game
