/*
 * Ties the panel to its object's node in the current UI system while enabled, and derives the
 * final clip and alpha.
 */
#include "engine/ui/ui_panel.h"

#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widget.h"

namespace engine {

void UIPanel::OnEnable() {
    if (UISystem* ui = UISystem::Current()) ui->SetPanel(gameObject(), this);
}

void UIPanel::OnDisable() {
    // Clears the node only while it still holds this panel, so another panel set there stays.
    if (UISystem* ui = UISystem::Current(); ui && ui->NodeOf(gameObject()).panel == this) ui->SetPanel(gameObject(), nullptr);
}

Vector4 UIPanel::finalClipRegion() const {
    return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z, baseClipRegion_.w};
}

float UIPanel::finalAlpha() const { return alpha_ * InheritedAlpha(transform().parent()); }

}  // namespace engine
