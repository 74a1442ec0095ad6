// Survivor cards and the tables of drawing and composing them.
#pragma once

#include <string>

#include "foundation/data/game_enums.h"

namespace game {

class DataRow;

struct SurvivorCardData {
    int index = 0;
    std::string name;  // also the card's icon sprite
    SurvivorCardRareType rareType = static_cast<SurvivorCardRareType>(0);
    int shortPer = 0;
    float shotMinusTimeShort = 0;
    int longPer = 0;
    float shotMinusTimeLong = 0;
    int rewardPer = 0;
    bool isPackage = false;

    static SurvivorCardData FromRow(const DataRow& row);
};

// One rarity of the card draw; `per` is cumulative over the table in key order.
struct SurvivorGachaData {
    int index = 0;
    SurvivorCardRareType rareType = static_cast<SurvivorCardRareType>(0);
    int per = 0;

    static SurvivorGachaData FromRow(const DataRow& row);
};

// Outcome thresholds of combining two cards; stored under its type, not its index.
struct SurvivorComposeData {
    int index = 0;
    SurvivorComposeDataType type = SurvivorComposeDataType::Normal_Normal;
    int normalPer = 0;
    int goldPer = 0;
    int ultraPer = 0;

    static SurvivorComposeData FromRow(const DataRow& row);
};

}  // namespace game
