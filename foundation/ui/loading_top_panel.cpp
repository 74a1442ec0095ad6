/*
 * Counts how long the overlay has been up and, past the limit, runs the close callback and hides
 * the object.
 */
#include "foundation/ui/loading_top_panel.h"

#include "foundation/startup/common.h"
#include "foundation/util/ui_helper.h"

namespace game {

void LoadingTopPanel::Start() { UIHelper::ResetForwardTweener(&gameObject(), true); }

void LoadingTopPanel::FixedUpdate() {
    showLoadingTimer += engine::Time::deltaTime();
    if (showLoadingTimer <= Common::LoadingWaitingTime) return;
    if (closeCallback) {
        // Moved to a local first: a callback that hides the panel can reach OnDisable, which
        // clears the member while the function is still running.
        std::function<void()> callback = std::move(closeCallback);
        closeCallback = nullptr;
        callback();
    }
    gameObject().SetActive(false);
    showLoadingTimer = 0;
}

void LoadingTopPanel::OnDisable() {
    closeCallback = nullptr;
    showLoadingTimer = 0;
}

}  // namespace game
