/*
 * Turns rows of the card, draw and compose tables into plain structs, column by column and with no
 * arithmetic here, so cumulative odds and thresholds reach callers just as the row gives them.
 */
#include "foundation/data/survivor_data.h"

#include "foundation/data/data_row.h"

namespace game {

SurvivorCardData SurvivorCardData::FromRow(const DataRow& row) {
    SurvivorCardData d;
    d.index = row.Int("index");
    d.name = row.Text("name");
    d.rareType = row.Member<SurvivorCardRareType>("rareType");
    d.shortPer = row.Int("shortPer");
    d.shotMinusTimeShort = row.Number("shotMinusTimeShort");
    d.longPer = row.Int("longPer");
    d.shotMinusTimeLong = row.Number("shotMinusTimeLong");
    d.rewardPer = row.Int("rewardPer");
    d.isPackage = row.Flag("isPackage");
    return d;
}

SurvivorGachaData SurvivorGachaData::FromRow(const DataRow& row) {
    SurvivorGachaData d;
    d.index = row.Int("index");
    // The draw table's column is "type", while the card table holds the same enum under
    // "rareType", so the two strings must not be unified.
    d.rareType = row.Member<SurvivorCardRareType>("type");
    d.per = row.Int("per");
    return d;
}

SurvivorComposeData SurvivorComposeData::FromRow(const DataRow& row) {
    SurvivorComposeData d;
    d.index = row.Int("index");
    d.type = row.Member<SurvivorComposeDataType>("type");
    d.normalPer = row.Int("normalPer");
    d.goldPer = row.Int("goldPer");
    d.ultraPer = row.Int("ultraPer");
    return d;
}

}  // namespace game
