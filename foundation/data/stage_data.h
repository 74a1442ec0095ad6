// Stage and mode rows: one single-player stage, and the wave set-ups of the other modes.
#pragma once

#include <string>

namespace game {

class DataRow;
struct ModeGameData;

struct StageData {
    int index = 0;
    int stageGroup = 0;  // chapter
    std::string stageName;
    std::string stagePrefName;  // template under "Prefabs/StageLevelData/"
    std::string mapSceneName;   // battle scene
    int failRewardGold = 0;
    int rewardGold0 = 0;
    int rewardGold1 = 0;
    int rewardGold2 = 0;
    int score0 = 0;  // medal thresholds: bronze, silver, gold
    int score1 = 0;
    int score2 = 0;
    int zombieCount = 0;
    float zombieCreateDelayTimeMin = 0;
    float zombieCreateDelayTimeMax = 0;
    int zombieGroupIndex = 0;
    int stagePointLevel = 0;
    float stagePointScale = 0;  // the stage's mark on the chapter map
    float stagePointPoz_X = 0;
    float stagePointPoz_Y = 0;
    int bonusGold = 0;  // one-time stage bonus
    int bonusCash = 0;
    int bonusTnt = 0;

    static StageData FromRow(const DataRow& row);
    // The stage record a mode's row is handed to a battle as: its wave set-up, no chapter, rewards
    // or medal thresholds.
    static StageData FromModeRow(const ModeGameData& row);
};

// The fields shared by a mini-game set-up, an endless wave and a versus wave.
struct ModeGameData {
    int index = 0;
    std::string stageName;
    std::string stagePrefName;
    std::string mapSceneName;
    int zombieCount = 0;
    float zombieCreateDelayTimeMin = 0;
    float zombieCreateDelayTimeMax = 0;
    int zombieGroupIndex = 0;

protected:
    void Read(const DataRow& row);
};

struct MiniGameData : ModeGameData {
    static MiniGameData FromRow(const DataRow& row);
};

struct InfinitiGameData : ModeGameData {
    static InfinitiGameData FromRow(const DataRow& row);
};

struct MultiGameData : ModeGameData {
    static MultiGameData FromRow(const DataRow& row);
};

}  // namespace game
