// Marks every collider of a barrel (its body, tag "MapGimmick", and its blast trigger, tag
// "MapGimmickBomb") with the barrel it belongs to.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"

namespace game {

class MapGimmickController;

class MapGimmickObject : public engine::Component {
public:
    engine::Ptr<MapGimmickController> mapGimmickController;

    static void Describe(engine::TypeInfo<MapGimmickObject>& t);
};

}  // namespace game
