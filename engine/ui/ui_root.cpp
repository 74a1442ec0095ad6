/*
 * Works out how many design pixels the screen's height stands for and scales the root to match.
 * The root sets its scale before it registers with the UI system.
 */
#include "engine/ui/ui_root.h"

#include "engine/math/mathf.h"
#include "engine/ui/ui_system.h"

namespace engine {

int UIRoot::activeHeight() const {
    const float screenWidth = static_cast<float>(std::max(1, Screen::width()));
    const float screenHeight = static_cast<float>(std::max(1, Screen::height()));
    const float screenAspect = screenWidth / screenHeight;
    const float designAspect = static_cast<float>(manualWidth) / static_cast<float>(std::max(1, manualHeight));
    const int widthFitted = std::max(1, Mathf::RoundToInt(static_cast<float>(manualWidth) / screenAspect));
    // For a 1280 x 720 design, a 1000 x 1000 screen is narrower than the design and shows 1280
    // pixels of height; a 2400 x 1080 screen is wider and shows 720.
    if (fitWidth && fitHeight) return screenAspect > designAspect ? manualHeight : widthFitted;
    if (fitWidth) return widthFitted;
    return std::max(1, manualHeight);
}

float UIRoot::pixelSizeAdjustment() const {
    return static_cast<float>(activeHeight()) / static_cast<float>(std::max(1, Screen::height()));
}

void UIRoot::UpdateScale() {
    const float scale = 2.0f / static_cast<float>(activeHeight());
    const Vector3 wanted(scale, scale, scale);
    // Writes the transform only when the scale differs, as this runs every frame.
    if (transform().localScale() != wanted) transform().SetLocalScale(wanted);
}

void UIRoot::OnEnable() {
    UpdateScale();
    if (UISystem* ui = UISystem::Current()) ui->AddRoot(this);
}

void UIRoot::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->RemoveRoot(this);
}

}  // namespace engine
