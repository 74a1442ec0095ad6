/*
 * Turns the touch holding a stick into a thumb offset and two axis values, and keeps a shared list
 * of enabled sticks for lookups. OnPress claims a touch by id, OnDrag follows that id alone, and
 * Release recentres the stick on lift or disable.
 */
#include "engine/ui/ui_joystick.h"

#include "engine/math/mathf.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_camera.h"

namespace engine {

namespace {
// The sticks that are on now; the game reads their axes every frame.
std::vector<Ptr<UIJoystick>>& Sticks() {
    static std::vector<Ptr<UIJoystick>> sticks;
    return sticks;
}
}  // namespace

void UIJoystick::OnEnable() { Sticks().emplace_back(this); }

void UIJoystick::OnDisable() {
    Release();
    // Pointers whose stick is gone are swept out in the same pass.
    std::erase_if(Sticks(), [this](const Ptr<UIJoystick>& p) { return p.get() == this || !p; });
}

UIJoystick* UIJoystick::Find(std::string_view name) {
    for (const Ptr<UIJoystick>& stick : Sticks())
        if (stick && stick->stickName == name) return stick.get();
    return nullptr;
}

float UIJoystick::GetAxis(std::string_view axisName) {
    float sum = 0;
    for (const Ptr<UIJoystick>& stick : Sticks()) {
        if (!stick) continue;
        if (stick->horizontalAxisName == axisName) sum += stick->axes_.x;
        if (stick->verticalAxisName == axisName) sum += stick->axes_.y;
    }
    // Two sticks at 0.8 and 0.7 on one axis name sum to 1.5 and read 1.
    return Mathf::Clamp(sum, -1.0f, 1.0f);
}

void UIJoystick::OnPress(bool down) {
    const UiTouch* touch = UICamera::currentTouch();
    if (!touch) return;
    if (down) {
        if (touchId_ >= 0) return;  // held by another finger already
        touchId_ = touch->id;
        Follow();
    } else if (touch->id == touchId_) {
        Release();
    }
}

void UIJoystick::OnDrag(Vector2) {
    const UiTouch* touch = UICamera::currentTouch();
    if (touch && touch->id == touchId_) Follow();
}

// Uses the touch's absolute position, not summed drag deltas, so no error builds up.
void UIJoystick::Follow() {
    const UiTouch* touch = UICamera::currentTouch();
    Camera* camera = touch && touch->camera ? touch->camera.get() : FindUiCameraFor(gameObject());
    if (!touch || !camera || radius <= 0) return;
    const Vector3 world = camera->ScreenToWorldPoint({touch->position.x, touch->position.y, 0});
    Vector3 local = transform().InverseTransformPoint(world);
    Vector2 offset(local.x, local.y);
    // With radius 100, an offset of (120, 160) has length 200 and becomes (60, 80), giving axes
    // (0.6, 0.8).
    if (offset.magnitude() > radius) offset = offset.normalized() * radius;
    if (Transform* t = thumb.get()) t->SetLocalPosition({offset.x, offset.y, t->localPosition().z});
    axes_ = offset / radius;
    // Tested after the thumb has moved, so a tiny push shows on the thumb while the axes read 0.
    if (axes_.magnitude() < deadZone) axes_ = Vector2::zero();
}

void UIJoystick::Release() {
    touchId_ = -1;
    axes_ = Vector2::zero();
    if (Transform* t = thumb.get()) t->SetLocalPosition({0, 0, t->localPosition().z});
}

}  // namespace engine
