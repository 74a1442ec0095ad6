// One day of the daily-reward strip.
#pragma once

#include <string>

namespace game {

class DataRow;

struct DailyRewardItemData {
    std::string itemType;  // "Mark_Gold", "Mark_Dia" or "Mark_Tnt"; also the item's sprite
    int value = 0;

    static DailyRewardItemData FromRow(const DataRow& row);
};

}  // namespace game
