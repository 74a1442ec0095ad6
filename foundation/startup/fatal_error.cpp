/*
 * Keeps one process-wide record of the first fatal error and of the dialog showing it; ShouldQuit
 * turns true when that dialog is gone or never opened.
 */
#include "foundation/startup/fatal_error.h"

#include <string>

#include "engine/backend/backend.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/debug.h"

namespace game {

namespace {

struct State {
    bool raised = false;
    // A weak handle: once the dialog is destroyed it reads as null, which is what ends the run.
    engine::Ptr<engine::GameObject> dialog;
};

State& Current() {
    static State state;
    return state;
}

// A missing world or backend counts as having no window.
bool HasWindow() {
    engine::World* world = engine::World::Current();
    return world && world->backend() && !world->backend()->isHeadless();
}

}  // namespace

void FatalError::Raise(std::string_view message) {
    State& state = Current();
    Debug::LogError(message);
    // Logged above before this test, so follow-up errors reach the log without opening a second
    // dialog.
    if (state.raised) return;
    state.raised = true;
    if (HasWindow())
        state.dialog = PopupDialogController::Create("Error", message, PopupType::MB_OK, nullptr, "", "", "OK", false, "");
    if (!state.dialog) engine::Application::Quit();
}

bool FatalError::Raised() { return Current().raised; }

bool FatalError::ShouldQuit() { return Current().raised && !Current().dialog; }

engine::GameObject* FatalError::Dialog() { return Current().dialog.get(); }

void FatalError::Reset() { Current() = {}; }

}  // namespace game
