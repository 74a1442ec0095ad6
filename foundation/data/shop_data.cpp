/*
 * Turns rows of the three shop tables into records, one FromRow for each table. Each starts from a
 * default record, overwrites its fields key by key and returns it by value, so nothing is shared
 * between rows.
 */
#include "foundation/data/shop_data.h"

#include "foundation/data/data_row.h"

namespace game {

ShopData ShopData::FromRow(const DataRow& row) {
    ShopData d;
    d.index = row.Int("index");
    d.type = row.Member<ChargeType>("type");
    d.value = row.Int("value");
    // A percentage, not an amount: value 1000 with bonus 15 gives bonusValue() 150 and
    // totalValue() 1150. The integer division drops fractions, so value 55 with bonus 10 adds 5.
    d.bonus = row.Int("bonus");
    d.price = row.Int("price");
    d.localPrice = row.Text("localPrice");
    d.isShow = row.Flag("show");
    d.itemId = row.Text("item_id");
    return d;
}

PackageData PackageData::FromRow(const DataRow& row) {
    PackageData d;
    d.index = row.Int("index");
    d.goldvalue = row.Int("goldvalue");
    d.cashvalue = row.Int("cashvalue");
    d.weaponvalue = row.Int("weaponvalue");
    d.survivorvalue = row.Int("survivorvalue");
    d.tntvalue = row.Int("tntvalue");
    d.price = row.Int("price");
    d.localPrice = row.Text("localPrice");
    d.isShow = row.Flag("show");
    d.itemId = row.Text("item_id");
    d.purchasePossibleCount = row.Int("purchasePossibleCount");
    // Read through FlagNonZero, whereas show above goes through Flag.
    d.isNonConsume = row.FlagNonZero("isNonConsume");
    return d;
}

EtcShopData EtcShopData::FromRow(const DataRow& row) {
    EtcShopData d;
    d.index = row.Int("index");
    d.type = row.Member<EtcShopItemType>("type");
    d.gold = row.Int("gold");
    d.dia = row.Int("dia");
    d.count = row.Int("count");
    return d;
}

}  // namespace game
