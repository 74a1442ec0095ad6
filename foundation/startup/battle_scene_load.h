// The background load of a battle scene that every way into a battle ends with: the scene named
// by the stage loads with its activation held back; once it reaches 0.9 the stage record is handed
// over, the scene is let in and the music stops.
#pragma once

#include "engine/core/coroutine.h"
#include "foundation/data/stage_data.h"

namespace game {

engine::Co LoadBattleScene(StageData stageData);

}  // namespace game
