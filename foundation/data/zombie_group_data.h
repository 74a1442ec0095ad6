// One kind of zombie that a stage or wave group may spawn.
#pragma once

#include <string>

#include "foundation/data/game_enums.h"

namespace game {

class DataRow;

struct ZombieGroupData {
    int index = 0;
    int groupIndex = 0;  // the group a stage or wave names
    ZombieType zombieType = ZombieType::Zombie_Normal;
    std::string prefName;  // template under "Prefabs/Zombie/"
    std::string dieSoundName;
    int probability = 0;  // percent a roll of 1..99 must not exceed for this row to be taken

    static ZombieGroupData FromRow(const DataRow& row);
};

}  // namespace game
