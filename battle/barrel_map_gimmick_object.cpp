/*
 * Registers the link from a barrel's collider to its controller as a named field.
 */
#include "battle/barrel_map_gimmick_object.h"

#include "battle/barrel_map_gimmick_controller.h"

namespace game {

void MapGimmickObject::Describe(engine::TypeInfo<MapGimmickObject>& t) {
    t.Field("mapGimmickController", &MapGimmickObject::mapGimmickController);
}

}  // namespace game
