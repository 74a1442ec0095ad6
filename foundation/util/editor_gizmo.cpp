/*
 * Holds only the component's registration; its fields and their description are in the header.
 */
#include "foundation/util/editor_gizmo.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EditorGizmo)

}  // namespace game
