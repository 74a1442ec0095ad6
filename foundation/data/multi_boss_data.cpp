/*
 * Copies one data row into a versus boss record; except for index, the keys are capitalised,
 * unlike the fields they fill.
 */
#include "foundation/data/multi_boss_data.h"

#include "foundation/data/data_row.h"

namespace game {

MultiBossData MultiBossData::FromRow(const DataRow& row) {
    MultiBossData d;
    d.index = row.Int("index");
    d.hp = row.Int("HP");
    d.clearTime = row.Int("ClearTime");
    d.defenseIdleTime = row.Int("DefenseIdleTime");
    d.defenseDelayTime = row.Int("DefenseDelayTime");
    return d;
}

}  // namespace game
