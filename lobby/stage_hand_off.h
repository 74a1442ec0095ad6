// What a lobby hands a single-player battle before its scene loads: the survivor-card totals, the
// stage record and the mode.
#pragma once

#include "foundation/data/stage_data.h"

namespace game {

void HandOverSingleStage(const StageData& stage);

}  // namespace game
