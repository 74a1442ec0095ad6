#include "battle/barrel_map_gimmick_object.h"

#include "battle/barrel_map_gimmick_controller.h"

namespace game {

void MapGimmickObject::Describe(engine::TypeInfo<MapGimmickObject>& t) {
    t.Field("mapGimmickController", &MapGimmickObject::mapGimmickController);
}

ENGINE_REGISTER_COMPONENT(MapGimmickObject)

}  // namespace game
