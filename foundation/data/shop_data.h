// Shop rows: currency packs, bundles and the item shop.
#pragma once

#include <string>

#include "foundation/data/game_enums.h"

namespace game {

class DataRow;

// A currency pack: dia for real money, or gold for dia.
struct ShopData {
    ENGINE_NESTED_ENUM(ChargeType, _Dia, _Gold, _Size)
    friend constexpr std::string_view EnumTypeName(ChargeType) { return "ShopData.ChargeType"; }

    int index = 0;
    ChargeType type = ChargeType::_Dia;
    int value = 0;
    int bonus = 0;  // percent of value given on top
    int price = 0;
    std::string localPrice;  // string key of the price shown when the store has none
    bool isShow = false;
    std::string itemId;  // store product id

    int bonusValue() const { return value * bonus / 100; }
    int totalValue() const { return value + bonusValue(); }

    static ShopData FromRow(const DataRow& row);
};

// A real-money bundle; a content value of 0 means the bundle has none of that.
struct PackageData {
    int index = 0;
    int goldvalue = 0;
    int cashvalue = 0;
    int weaponvalue = 0;    // weapon index
    int survivorvalue = 0;  // survivor card index
    int tntvalue = 0;
    int price = 0;
    std::string localPrice;
    bool isShow = false;
    std::string itemId;
    int purchasePossibleCount = 0;
    bool isNonConsume = false;

    static PackageData FromRow(const DataRow& row);
};

// An item-shop row: the card draw, a TNT pack or an HP upgrade.
struct EtcShopData {
    int index = 0;
    EtcShopItemType type = EtcShopItemType::SurvivarGacha;
    int gold = 0;
    int dia = 0;
    int count = 0;

    static EtcShopData FromRow(const DataRow& row);
};

}  // namespace game
