/*
 * Registers each enabled UI camera with the current UISystem, removes it when disabled, and
 * answers the static touch queries from that system's router; without a system, the queries return
 * null or false.
 */
#include "engine/ui/ui_camera.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace engine {

Camera* UICamera::camera() const { return GetComponent<Camera>(); }

void UICamera::OnEnable() {
    if (UISystem* ui = UISystem::Current()) ui->AddCamera(this);
}

void UICamera::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->RemoveCamera(this);
}

const UiTouch* UICamera::currentTouch() {
    UISystem* ui = UISystem::Current();
    return ui ? ui->router().current() : nullptr;
}

GameObject* UICamera::hoveredObject() {
    UISystem* ui = UISystem::Current();
    return ui ? ui->router().hovered() : nullptr;
}

bool UICamera::isOverUI() {
    UISystem* ui = UISystem::Current();
    return ui && ui->router().anyPressed();
}

}  // namespace engine
