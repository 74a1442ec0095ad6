/*
 * Copies one reward row into a record; a missing or wrongly typed column throws.
 */
#include "foundation/data/daily_reward_item_data.h"

#include "foundation/data/data_row.h"

namespace game {

DailyRewardItemData DailyRewardItemData::FromRow(const DataRow& row) {
    DailyRewardItemData d;
    d.itemType = row.Text("itemType");
    d.value = row.Int("value");
    return d;
}

}  // namespace game
