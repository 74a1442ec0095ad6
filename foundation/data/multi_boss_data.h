// The versus boss for a given number of rivals.
#pragma once

namespace game {

class DataRow;

struct MultiBossData {
    int index = 0;
    int hp = 0;
    int clearTime = 0;  // seconds
    int defenseIdleTime = 0;
    int defenseDelayTime = 0;

    static MultiBossData FromRow(const DataRow& row);
};

}  // namespace game
