/*
 * Reads stage rows and the smaller rows of the mini, infiniti and multi modes. A stage row fills a
 * StageData directly. Mode rows go through the shared ModeGameData::Read, and FromModeRow then
 * turns such a record into a StageData, so code written for stages can take a mode as well.
 */
#include "foundation/data/stage_data.h"

#include "foundation/data/data_row.h"

namespace game {

// Copies the eight fields that ModeGameData::Read fills. The stage group, rewards, scores, stage
// point values and bonuses are not set and keep the StageData defaults. A field added to the mode
// rows has to be copied here too, or it is lost in the conversion.
StageData StageData::FromModeRow(const ModeGameData& row) {
    StageData stage;
    stage.index = row.index;
    stage.stageName = row.stageName;
    stage.stagePrefName = row.stagePrefName;
    stage.mapSceneName = row.mapSceneName;
    stage.zombieCount = row.zombieCount;
    stage.zombieCreateDelayTimeMin = row.zombieCreateDelayTimeMin;
    stage.zombieCreateDelayTimeMax = row.zombieCreateDelayTimeMax;
    stage.zombieGroupIndex = row.zombieGroupIndex;
    return stage;
}

StageData StageData::FromRow(const DataRow& row) {
    StageData d;
    d.index = row.Int("index");
    d.stageGroup = row.Int("stageGroup");
    d.stageName = row.Text("name");
    d.stagePrefName = row.Text("prefab");
    d.mapSceneName = row.Text("mapname");
    d.failRewardGold = row.Int("fail_reward_gold");
    d.rewardGold0 = row.Int("reward_gold0");
    d.rewardGold1 = row.Int("reward_gold1");
    d.rewardGold2 = row.Int("reward_gold2");
    d.score0 = row.Int("score0");
    d.score1 = row.Int("score1");
    d.score2 = row.Int("score2");
    d.zombieCount = row.Int("zombieCount");
    // Both delays use IntAsFloat, as in ModeGameData::Read, while the stage point scale and
    // position below use Number. Keep the two readers alike so that a delay is read the same way
    // for stages and modes.
    d.zombieCreateDelayTimeMin = row.IntAsFloat("zombieCreateDelayTimeMin");
    d.zombieCreateDelayTimeMax = row.IntAsFloat("zombieCreateDelayTimeMax");
    d.zombieGroupIndex = row.Int("zombieGroupIndex");
    d.stagePointLevel = row.Int("stagePointLevel");
    d.stagePointScale = row.Number("stagePointScale");
    d.stagePointPoz_X = row.Number("stagePointPoz_X");
    d.stagePointPoz_Y = row.Number("stagePointPoz_Y");
    d.bonusGold = row.Int("bonus_gold");
    d.bonusCash = row.Int("bonus_cash");
    d.bonusTnt = row.Int("bonus_tnt");
    return d;
}

// Fills the object it is called on instead of returning a new one, which lets the three FromRow
// functions below share it and still return their own types. The keys match those of
// StageData::FromRow.
void ModeGameData::Read(const DataRow& row) {
    index = row.Int("index");
    stageName = row.Text("name");
    stagePrefName = row.Text("prefab");
    mapSceneName = row.Text("mapname");
    zombieCount = row.Int("zombieCount");
    zombieCreateDelayTimeMin = row.IntAsFloat("zombieCreateDelayTimeMin");
    zombieCreateDelayTimeMax = row.IntAsFloat("zombieCreateDelayTimeMax");
    zombieGroupIndex = row.Int("zombieGroupIndex");
}

// GameDataBase holds a single record of this type, not a table keyed by index.
MiniGameData MiniGameData::FromRow(const DataRow& row) {
    MiniGameData d;
    d.Read(row);
    return d;
}

InfinitiGameData InfinitiGameData::FromRow(const DataRow& row) {
    InfinitiGameData d;
    d.Read(row);
    return d;
}

// Reads nothing beyond the shared keys; one used by this mode alone would be read here after Read.
MultiGameData MultiGameData::FromRow(const DataRow& row) {
    MultiGameData d;
    d.Read(row);
    return d;
}

}  // namespace game
