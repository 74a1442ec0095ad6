/*
 * Builds one spawn candidate from a table row; the columns "type" and "prefab" fill the
 * differently named fields zombieType and prefName.
 */
#include "foundation/data/zombie_group_data.h"

#include "foundation/data/data_row.h"

namespace game {

ZombieGroupData ZombieGroupData::FromRow(const DataRow& row) {
    ZombieGroupData d;
    d.index = row.Int("index");
    d.groupIndex = row.Int("groupIndex");
    d.zombieType = row.Member<ZombieType>("type");
    d.prefName = row.Text("prefab");
    d.dieSoundName = row.Text("dieSoundName");
    d.probability = row.Int("probability");
    return d;
}

}  // namespace game
