/*
 * Registers foundation's component classes with the engine, pairing each C++ type with a text
 * name. The engine's own components are registered by the same call, so a caller needs only this
 * one entry point for both layers.
 */
#include "foundation/foundation_components.h"

#include "engine/core/type_info.h"
#include "engine/engine_components.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/startup/game_manager.h"
#include "foundation/startup/intro_loading.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/ui/loading_top_panel.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/audo_delay_deactive.h"
#include "foundation/util/auto_deactive.h"
#include "foundation/util/auto_destroy_object.h"
#include "foundation/util/editor_gizmo.h"
#include "foundation/util/fix_rotation.h"
#include "foundation/util/local_position_front_move.h"
#include "foundation/util/render_in_front_of_ui.h"

namespace game {

void RegisterFoundationComponents() {
    // The engine's layer goes first, keeping the order in which the layers build on each other.
    engine::RegisterComponents();
    engine::RegisterComponent<SoundManager>("SoundManager");
    engine::RegisterComponent<GameManager>("GameManager");
    engine::RegisterComponent<IntroLoading>("IntroLoading");
    engine::RegisterComponent<PlatformToolsManager>("PlatformToolsManager");
    engine::RegisterComponent<LoadingTopPanel>("LoadingTopPanel");
    engine::RegisterComponent<PopupDialogController>("PopupDialogController");
    // The text must stay spelled exactly as it is known elsewhere, here "Audo" included. The
    // compiler does not compare it with the type, so renaming a class leaves its registered name
    // unchanged.
    engine::RegisterComponent<AudoDelayDeactive>("AudoDelayDeactive");
    engine::RegisterComponent<AutoDeactive>("AutoDeactive");
    engine::RegisterComponent<AutoDestroyObject>("AutoDestroyObject");
    engine::RegisterComponent<EditorGizmo>("EditorGizmo");
    engine::RegisterComponent<FixRotation>("FixRotation");
    engine::RegisterComponent<LocalPositionFrontMove>("LocalPositionFrontMove");
    engine::RegisterComponent<RenderInFrontOfUi>("RenderInFrontOfUi");
}

}  // namespace game
