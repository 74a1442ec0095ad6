// Marks a spot (a spawn point, a waypoint) with a coloured cube for level editing tools; the game
// itself draws nothing for it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace game {

class EditorGizmo : public engine::Component {
public:
    engine::Color gizmoColor{1, 0, 0, 0.5f};
    engine::Vector3 gizmoSize{0.25f, 0.25f, 0.25f};

    static void Describe(engine::TypeInfo<EditorGizmo>& t) {
        t.Field("gizmoColor", &EditorGizmo::gizmoColor).Field("gizmoSize", &EditorGizmo::gizmoSize);
    }
};

}  // namespace game
