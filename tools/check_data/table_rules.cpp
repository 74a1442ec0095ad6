/*
 * Holds the loaded tables to value ranges, name forms and references between tables. CheckTables
 * passes one Context through the checks, and each adds its failures and goes on, so a single run
 * reports problems from all tables. CheckZombieGroups has to come before the stage and mode
 * checks, because it fills the set of group numbers that CheckWave looks up. The other checks read
 * only the loaded data and the string keys, so their order affects nothing but the order of the
 * failures.
 */
#include "tools/check_data/table_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>

namespace game::check {

namespace {
constexpr int kNoRow = FailureList::kNoRow;
// Sizes of the profile's arrays; rows past them could never be owned.
constexpr int kMaxWeapons = 20;
constexpr int kMaxSurvivorCards = 450;
// Compared with the row key, unlike the weapon and card limits, which are compared with the table
// size.
constexpr int kMaxPackages = 20;
// Also a limit on the row key: keys 0 to 9 fit and 10 does not.
constexpr int kHpUpgradeSlots = 10;
constexpr int kStagesPerChapter = 10;  // the stage map pages ten stages at a time
constexpr int kDailyRewardDays = 7;
// How many of the largest time reductions CheckCards adds up for the shortest possible shot
// interval.
constexpr int kSurvivorSlots = 6;

std::string Str(int value) {
    return std::to_string(value);
}

// Names other files must match (templates, scenes, sounds, sprites): no spaces or punctuation.
bool IsAssetName(const std::string& name) {
    // The unsigned char parameter matters, because isalnum is undefined for negative char values
    // such as the bytes of UTF-8 text. An empty name is refused too.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

// Map keys are unique, so n rows that include every key from 0 to n-1 can have no others. Keys 0,
// 1 and 3 give n = 3 and one failure for the missing 2; the stray 3 is not named itself. An empty
// table passes, so tables that need rows also go through CheckNotEmpty.
template <class T>
void CheckKeysRunFromZero(const std::map<int, T>& table, std::string_view section, FailureList& failures) {
    const int n = static_cast<int>(table.size());
    for (int key = 0; key < n; ++key)
        if (!table.count(key))
            failures.Add(section, kNoRow, "index",
                         "no row has " + Str(key) + "; the keys must be exactly 0 to " + Str(n - 1));
}

// Needs only empty(), so it takes any container. PackageData does not go through it and may have
// no rows.
template <class T>
void CheckNotEmpty(const T& table, std::string_view section, FailureList& failures) {
    if (table.empty()) failures.Add(section, kNoRow, "", "the table has no rows");
}

// Refuses a value without a name and also the value equal to the member count, even if the
// enumeration names it: with a count of 4, the value 4 is no member.
template <class E>
bool IsMember(E value) {
    return !engine::EnumName(value).empty() && engine::ToInt(value) != engine::EnumCount<E>();
}

void CheckAssetName(const std::string& name, std::string_view section, int row, std::string_view key,
                    FailureList& failures) {
    if (!IsAssetName(name))
        failures.Add(section, row, key, "\"" + name + "\" must be a name of letters, digits and underscores");
}

void CheckSoundName(const std::string& name, std::string_view section, int row, std::string_view key,
                    FailureList& failures) {
    if (name != "none") CheckAssetName(name, section, row, key, failures);
}

void CheckMakerAddress(const std::string& url, std::string_view key, FailureList& failures) {
    const std::string scheme = "https://";
    // Stays empty unless the address begins with the https scheme, and an empty host fails the
    // length test below.
    std::string host;
    if (url.rfind(scheme, 0) == 0) {
        host = url.substr(scheme.size());
        // The host ends at the first slash, question mark, colon or hash, so path, port and query
        // play no part. Without any of these, find_first_of gives npos and the whole rest is the
        // host.
        host = host.substr(0, host.find_first_of("/?:#"));
    }
    // This top-level domain is reserved by standard and never resolves, so an address that passes
    // leads to no real site.
    const std::string reserved = ".invalid";
    // The host must be longer than the suffix, which refuses the bare suffix and keeps the size
    // subtraction in the comparison from wrapping around.
    bool onReserved = host.size() > reserved.size() &&
                      host.compare(host.size() - reserved.size(), reserved.size(), reserved) == 0;
    if (!onReserved)
        failures.Add("init", kNoRow, key, "\"" + url + "\" must be an https address on a .invalid host");
}

// Holds references to the arguments of CheckTables, so it must not outlive that call.
struct Context {
    const GameDataBase& data;
    const std::set<std::string>& stringKeys;
    FailureList& failures;
    // The distinct groupIndex values, not row keys; several ZombieGroupData rows can share one
    // group.
    std::set<int> zombieGroups;
};

// The wave rules that stages and the mode tables have in common. The field names in the failures
// are fixed here, so a table that goes through this check is reported under the same names.
void CheckWave(Context& c, std::string_view section, int row, const std::string& prefab, const std::string& map,
               int count, float delayMin, float delayMax, int group) {
    CheckAssetName(prefab, section, row, "prefab", c.failures);
    CheckAssetName(map, section, row, "mapname", c.failures);
    if (count <= 0) c.failures.Add(section, row, "zombieCount", "must be above 0");
    // A negative maximum needs no test of its own: with a minimum of 0 and a maximum of -1 the
    // order test below fires. Equal delays pass.
    if (delayMin < 0) c.failures.Add(section, row, "zombieCreateDelayTimeMin", "must not be negative");
    if (delayMin > delayMax)
        c.failures.Add(section, row, "zombieCreateDelayTimeMax", "is below zombieCreateDelayTimeMin");
    if (!c.zombieGroups.count(group))
        c.failures.Add(section, row, "zombieGroupIndex", "no ZombieGroupData row has groupIndex " + Str(group));
}

void CheckZombieGroups(Context& c) {
    CheckKeysRunFromZero(c.data.zombieGroupDatase, "ZombieGroupData", c.failures);
    for (const auto& [key, row] : c.data.zombieGroupDatase) {
        // Recorded before the row's own rules are tested, so a faulty row does not also make every
        // wave that uses its group fail.
        c.zombieGroups.insert(row.groupIndex);
        if (!IsMember(row.zombieType)) c.failures.Add("ZombieGroupData", key, "type", "names no zombie kind");
        if (row.probability < 0 || row.probability > 100)
            c.failures.Add("ZombieGroupData", key, "probability", "must be 0 to 100");
        // The battle makes these two itself; a drawn boss would report every hit to the versus view.
        bool madeByTheBattle = row.zombieType == ZombieType::Zombie_Boss || row.zombieType == ZombieType::Zombie_Tutorial;
        // Such a row may stay in the table, and its group still counts as existing for CheckWave,
        // but any probability other than 0 fails.
        if (madeByTheBattle && row.probability != 0)
            c.failures.Add("ZombieGroupData", key, "probability",
                           std::string(engine::EnumName(row.zombieType)) + " is never spawned from a group; keep it at 0");
        CheckAssetName(row.prefName, "ZombieGroupData", key, "prefab", c.failures);
        CheckSoundName(row.dieSoundName, "ZombieGroupData", key, "dieSoundName", c.failures);
    }
}

void CheckStages(Context& c) {
    const auto& stages = c.data.stageDatase;
    CheckNotEmpty(stages, "StageData", c.failures);
    CheckKeysRunFromZero(stages, "StageData", c.failures);
    // Starting at -1 makes 0 the next chapter in line, so a first row with chapter 1 is reported
    // as following -1.
    int previousGroup = -1;
    int inChapter = 0;
    for (const auto& [key, s] : stages) {
        CheckWave(c, "StageData", key, s.stagePrefName, s.mapSceneName, s.zombieCount, s.zombieCreateDelayTimeMin,
                  s.zombieCreateDelayTimeMax, s.zombieGroupIndex);
        // The map gives rows in key order, so a chapter may only repeat or rise by one. Chapters
        // 0, 0, 2, 2 fail once, at the first 2, because previousGroup then moves on to 2.
        if (s.stageGroup != previousGroup && s.stageGroup != previousGroup + 1)
            c.failures.Add("StageData", key, "stageGroup",
                           "chapters must run 0, 1, 2, ... without gaps; " + Str(s.stageGroup) + " follows " +
                               Str(previousGroup));
        if (s.stageGroup != previousGroup) {
            // A chapter is measured when the next one begins, so the last one is never compared.
            // If rows 0 to 8 are chapter 0 and row 9 starts chapter 1, the failure goes to row 8,
            // with 9 stages counted.
            if (previousGroup >= 0 && inChapter != kStagesPerChapter)
                c.failures.Add("StageData", key - 1, "stageGroup",
                               "chapter " + Str(previousGroup) + " has " + Str(inChapter) + " stages; every chapter but the last needs " +
                                   Str(kStagesPerChapter));
            // Reset before the increment below, so the row that starts a chapter counts as its
            // first stage.
            inChapter = 0;
        }
        previousGroup = s.stageGroup;
        ++inChapter;
        // Only score0 is compared with 0, since the two order tests carry the bound up to score1
        // and score2. Equal neighbours pass, as in 100, 100, 300.
        if (s.score0 <= 0) c.failures.Add("StageData", key, "score0", "must be above 0");
        if (s.score0 > s.score1) c.failures.Add("StageData", key, "score1", "is below score0");
        if (s.score1 > s.score2) c.failures.Add("StageData", key, "score2", "is below score1");
        if (s.rewardGold0 > s.rewardGold1) c.failures.Add("StageData", key, "reward_gold1", "is below reward_gold0");
        if (s.rewardGold1 > s.rewardGold2) c.failures.Add("StageData", key, "reward_gold2", "is below reward_gold1");
        if (s.failRewardGold < 0) c.failures.Add("StageData", key, "fail_reward_gold", "must not be negative");
        // One failure covers all three bonuses and names bonus_gold whichever of them is negative.
        if (s.bonusGold < 0 || s.bonusCash < 0 || s.bonusTnt < 0)
            c.failures.Add("StageData", key, "bonus_gold", "stage bonuses must not be negative");
        if (s.stagePointScale <= 0) c.failures.Add("StageData", key, "stagePointScale", "must be above 0");
    }
}

// A template because the mode tables have different row types; a row type needs only the wave
// fields read here.
template <class T>
void CheckModeTable(Context& c, const std::map<int, T>& table, std::string_view section) {
    CheckNotEmpty(table, section, c.failures);
    CheckKeysRunFromZero(table, section, c.failures);
    for (const auto& [key, w] : table)
        CheckWave(c, section, key, w.stagePrefName, w.mapSceneName, w.zombieCount, w.zombieCreateDelayTimeMin,
                  w.zombieCreateDelayTimeMax, w.zombieGroupIndex);
}

// For weapons named by settings instead of table rows, which is why the failure carries no row
// number.
void CheckWeaponIndex(Context& c, int index, std::string_view section, std::string_view key) {
    if (!c.data.weaponDatase.count(index))
        c.failures.Add(section, kNoRow, key, "no WeaponData row has index " + Str(index));
}

void CheckWeapons(Context& c) {
    const auto& weapons = c.data.weaponDatase;
    CheckNotEmpty(weapons, "WeaponData", c.failures);
    CheckKeysRunFromZero(weapons, "WeaponData", c.failures);
    CheckKeysRunFromZero(c.data.weaponDistanceDatase, "WeaponDistanceData", c.failures);
    // With keys running from 0, a table of 20 weapons ends at key 19 and a 21st would have no
    // place.
    if (static_cast<int>(weapons.size()) > kMaxWeapons)
        c.failures.Add("WeaponData", kNoRow, "index", "the profile holds at most " + Str(kMaxWeapons) + " weapons");
    const int stageCount = static_cast<int>(c.data.stageDatase.size());
    for (const auto& [key, w] : weapons) {
        // Ties failures to the current row. Capturing the structured binding key in a lambda needs
        // C++20.
        auto fail = [&](std::string_view field, std::string_view problem) { c.failures.Add("WeaponData", key, field, problem); };
        if (!IsMember(w.type)) fail("type", "names no gun kind");
        // WeaponDistanceData has no empty check of its own; if it has no rows, each weapon fails
        // here.
        if (!c.data.weaponDistanceDatase.count(w.distanceGroup))
            fail("distanceGroup", "no WeaponDistanceData row has index " + Str(w.distanceGroup));
        CheckAssetName(w.prefab, "WeaponData", key, "prefab", c.failures);
        if (w.maxDistance <= 0) fail("maxDistance", "must be above 0");
        // Covers both a negative short band and a short band above the medium one, under the
        // medium field's name. Bands of 20, 50 and 40 pass this test and fail the next.
        if (w.shortDistancePer < 0 || w.shortDistancePer > w.mediumDistancePer)
            fail("mediumDistancePer", "bands must rise: 0 <= shortDistancePer <= mediumDistancePer <= longDistancePer");
        if (w.mediumDistancePer > w.longDistancePer)
            fail("longDistancePer", "bands must rise: 0 <= shortDistancePer <= mediumDistancePer <= longDistancePer");
        if (w.gunDamage <= 0) fail("gunDamage", "must be above 0");
        if (w.bulletCount <= 0) fail("bulletCount", "must be above 0");
        // Other gun kinds may leave the pellet count at 0.
        if (w.type == GunType::ShotGun && w.shotGunFireBullet < 1) fail("shotGunFireBullet", "a shotgun fires at least one pellet");
        if (w.fireSpeed <= 0) fail("fireSpeed", "must be above 0");
        if (w.reloadSpeed <= 0) fail("reloadSpeed", "must be above 0");
        if (w.reloadAnimSpeed <= 0) fail("reloadAnimSpeed", "must be above 0");
        bool bolt = w.type == GunType::Sniper || w.type == GunType::ShotGun;
        if (bolt && w.slidBackWaitTime <= 0) fail("slidBackWaitTime", "a bolt or pump weapon needs its cycle time");
        if (w.aimDefaultSize <= 0) fail("aimDefaultSize", "must be above 0");
        CheckSoundName(w.shotSoundName, "WeaponData", key, "shotSoundName", c.failures);
        CheckSoundName(w.slidBackSoundName, "WeaponData", key, "slidBackSoundName", c.failures);
        CheckSoundName(w.reloadSoundName, "WeaponData", key, "reloadSoundName", c.failures);
        // The first std::pair fixes the element type of the list, so the other entries can be
        // plain braces. Both 0 and 10 are allowed.
        for (auto [field, value] : {std::pair{"damage_Gage", w.damageDisplayGage}, {"firerate_Gage", w.fireRateDisplayGage},
                                    {"accuracy_Gage", w.accuracyDisplayGage}, {"distance_Gage", w.distanceDisplayGage}})
            if (value < 0 || value > 10) fail(field, "gauges run 0 to 10");
        if (w.gold < 0 || w.dia < 0) fail("gold", "prices must not be negative");
        // The upper bound is inclusive: with 50 stages, 50 passes and 51 fails.
        if (w.unLockStageIndex < 0 || w.unLockStageIndex > stageCount)
            fail("unLockStageIndex", "must be 0 to the number of stages");
        if (w.disableReloadTime <= 0) fail("disableReloadTime", "must be above 0");
        if (w.disableReloadCount < 1) fail("disableReloadCount", "must be at least 1");
    }
    for (const auto& [key, d] : c.data.weaponDistanceDatase)
        if (d.shortDamagePer < 0 || d.mediumDamagePer < 0 || d.longDamagePer < 0)
            c.failures.Add("WeaponDistanceData", key, "shortDamagePer", "damage percents must not be negative");
    // Index 0 is an ordinary weapon here and not a mark for none, so each of these four settings
    // must name an existing row.
    CheckWeaponIndex(c, c.data.startWeaponIndex_1, "init", "startWeaponIndex_1");
    CheckWeaponIndex(c, c.data.startWeaponIndex_2, "init", "startWeaponIndex_2");
    CheckWeaponIndex(c, c.data.miniGameWeaponIndex_1, "MiniGameSettingData", "WeaponIndex_1");
    CheckWeaponIndex(c, c.data.miniGameWeaponIndex_2, "MiniGameSettingData", "WeaponIndex_2");
}

void CheckCards(Context& c) {
    const auto& cards = c.data.survivorCardDatase;
    CheckKeysRunFromZero(cards, "SurvivorCardData", c.failures);
    if (static_cast<int>(cards.size()) > kMaxSurvivorCards)
        c.failures.Add("SurvivorCardData", kNoRow, "index", "the profile holds at most " + Str(kMaxSurvivorCards) + " cards");
    // The whole card table gets no empty check; instead each of the three rarities must have at
    // least one card.
    CheckNotEmpty(c.data.survivorCardDatase_Normal, "SurvivorCardData (NORMAL)", c.failures);
    CheckNotEmpty(c.data.survivorCardDatase_Gold, "SurvivorCardData (GOLD)", c.failures);
    CheckNotEmpty(c.data.survivorCardDatase_Ultra, "SurvivorCardData (ULTRA)", c.failures);
    // ImpliedSprites uses the card name as the name of its icon, so two cards with one name would
    // share a sprite.
    std::set<std::string> names;
    std::vector<float> minusShort, minusLong;
    for (const auto& [key, card] : cards) {
        auto fail = [&](std::string_view field, std::string_view problem) {
            c.failures.Add("SurvivorCardData", key, field, problem);
        };
        if (!IsMember(card.rareType)) fail("rareType", "names no rarity");
        CheckAssetName(card.name, "SurvivorCardData", key, "name", c.failures);
        if (!names.insert(card.name).second) fail("name", "\"" + card.name + "\" is used by another card");
        if (card.shortPer < 0 || card.longPer < 0 || card.rewardPer < 0) fail("shortPer", "percents must not be negative");
        if (card.shotMinusTimeShort < 0) fail("shotMinusTimeShort", "must not be negative");
        if (card.shotMinusTimeLong < 0) fail("shotMinusTimeLong", "must not be negative");
        // Gathered from every card, whatever its rarity, because the worst case below may mix
        // them.
        minusShort.push_back(card.shotMinusTimeShort);
        minusLong.push_back(card.shotMinusTimeLong);
    }
    // Six equipped cards subtract from the default shot intervals, which nothing bounds below.
    auto checkInterval = [&](std::vector<float> minus, float defaultTime, std::string_view field, std::string_view setting) {
        // Sorting through reverse iterators puts the largest reductions first. The vector was
        // passed by value, so the caller's order is kept.
        std::sort(minus.rbegin(), minus.rend());
        float taken = 0;
        // With fewer than six cards, all of them count. Reductions of 0.5, 0.4, 0.3, 0.3, 0.2, 0.2
        // and 0.1 take 1.9 s: a default of 2 s passes and one of 1.5 s fails.
        for (size_t i = 0; i < minus.size() && i < kSurvivorSlots; ++i) taken += minus[i];
        // Equality fails as well, since it would leave an interval of exactly 0.
        if (taken >= defaultTime)
            c.failures.Add("SurvivorCardData", kNoRow, field,
                           "six cards can take " + std::to_string(taken) + " s off the " + std::to_string(defaultTime) +
                               " s of SurvivorCardShotDefaultTime \"" + std::string(setting) + "\"; the interval must stay above 0");
    };
    checkInterval(minusShort, c.data.survivorsShotDefaultTimeShort, "shotMinusTimeShort", "short");
    checkInterval(minusLong, c.data.survivorsShotDefaultTimeLong, "shotMinusTimeLong", "long");

    for (const std::string& piece : c.data.startSurvivorIndex) {
        int index = -1;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
        // from_chars stops at the first character it cannot use without calling that an error, so
        // the end must be compared too. "12a" reads as 12 but ends early and is refused, as is "
        // 5", because leading spaces are not skipped.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size())
            c.failures.Add("init", kNoRow, "startSurvivorIndex", "piece \"" + piece + "\" is no card index");
        else if (!cards.count(index))
            c.failures.Add("init", kNoRow, "startSurvivorIndex", "no SurvivorCardData row has index " + piece);
    }

    CheckNotEmpty(c.data.survivorGachaDatase, "SurvivorGachaData", c.failures);
    CheckKeysRunFromZero(c.data.survivorGachaDatase, "SurvivorGachaData", c.failures);
    // Starting at 0 also makes a negative first value fail.
    int previous = 0;
    for (const auto& [key, row] : c.data.survivorGachaDatase) {
        if (!IsMember(row.rareType)) c.failures.Add("SurvivorGachaData", key, "type", "names no rarity");
        // Values of 70, 95 and 100 pass, while 70, 60 and 100 fail at the second row.
        if (row.per < previous)
            c.failures.Add("SurvivorGachaData", key, "per", "is below the row before; the values are cumulative");
        previous = row.per;
    }
    // The map's last entry has the highest key. With the rising order tested above, an end value
    // of 100 keeps every row within 0 to 100. An empty table is skipped, as it has already been
    // reported.
    if (!c.data.survivorGachaDatase.empty() && c.data.survivorGachaDatase.rbegin()->second.per != 100)
        c.failures.Add("SurvivorGachaData", c.data.survivorGachaDatase.rbegin()->first, "per",
                       "the last row must end the cumulative percents at 100");

    // Every compose type needs its own entry, looked up by the number of the enumeration member.
    for (int type = 0; type < engine::EnumCount<SurvivorComposeDataType>(); ++type)
        if (!c.data.survivorComposeDatase.count(type))
            c.failures.Add("SurvivorComposeData", kNoRow, "type",
                           "no row for " + std::string(engine::EnumName(static_cast<SurvivorComposeDataType>(type))));
    // The map key is the compose type, so failures name row.index instead.
    for (const auto& [key, row] : c.data.survivorComposeDatase) {
        if (!IsMember(row.type)) c.failures.Add("SurvivorComposeData", row.index, "type", "names no compose type");
        // Equal thresholds are allowed. Ultra 5, gold 30 and normal 100 pass; ultra 30 with gold 5
        // fails. A single failure under normalPer stands for a break anywhere in the chain.
        if (!(0 <= row.ultraPer && row.ultraPer <= row.goldPer && row.goldPer <= row.normalPer && row.normalPer <= 100))
            c.failures.Add("SurvivorComposeData", row.index, "normalPer",
                           "thresholds must hold 0 <= ultraPer <= goldPer <= normalPer <= 100");
    }
    if (c.data.survivorComposePrice <= 0)
        c.failures.Add("SurvivorComposePriceData", kNoRow, "composePrice", "must be above 0");
}

// stringKeys holds the keys of languageData alone, so a price text found only in localString does
// not count.
void CheckPriceKey(Context& c, const std::string& key, std::string_view section, int row) {
    if (!c.stringKeys.count(key))
        c.failures.Add(section, row, "localPrice", "\"" + key + "\" is no key of languageData");
}

void CheckShops(Context& c) {
    CheckNotEmpty(c.data.shopDatase, "ShopData", c.failures);
    CheckKeysRunFromZero(c.data.shopDatase, "ShopData", c.failures);
    for (const auto& [key, s] : c.data.shopDatase) {
        if (!IsMember(s.type)) c.failures.Add("ShopData", key, "type", "names no charge tab");
        if (s.value <= 0) c.failures.Add("ShopData", key, "value", "must be above 0");
        if (s.bonus < 0) c.failures.Add("ShopData", key, "bonus", "must not be negative");
        // A dia pack is sold through the store and needs a product id and a price text, while any
        // other pack needs a dia price above 0. Neither kind is tested for the other's fields.
        if (s.type == ShopData::ChargeType::_Dia) {
            if (s.itemId.empty()) c.failures.Add("ShopData", key, "item_id", "a dia pack needs its store product id");
            CheckPriceKey(c, s.localPrice, "ShopData", key);
        } else if (s.price <= 0) {
            c.failures.Add("ShopData", key, "price", "a gold pack needs its dia price");
        }
    }
    // Shared by bundles and shop packs, so one product id cannot serve both.
    std::set<std::string> productIds;
    CheckKeysRunFromZero(c.data.packageDatase, "PackageData", c.failures);
    for (const auto& [key, p] : c.data.packageDatase) {
        if (key >= kMaxPackages) c.failures.Add("PackageData", key, "index", "the profile marks at most " + Str(kMaxPackages) + " bundles");
        // A value of 0 skips the lookup, here and for survivorvalue; any other value must be the
        // index of an existing row.
        if (p.weaponvalue != 0 && !c.data.weaponDatase.count(p.weaponvalue))
            c.failures.Add("PackageData", key, "weaponvalue", "no WeaponData row has index " + Str(p.weaponvalue));
        if (p.survivorvalue != 0 && !c.data.survivorCardDatase.count(p.survivorvalue))
            c.failures.Add("PackageData", key, "survivorvalue", "no SurvivorCardData row has index " + Str(p.survivorvalue));
        if (p.goldvalue < 0 || p.cashvalue < 0 || p.tntvalue < 0)
            c.failures.Add("PackageData", key, "goldvalue", "contents must not be negative");
        // An empty id is never inserted, so two bundles without ids are reported as missing them
        // and not as duplicates.
        if (p.itemId.empty()) c.failures.Add("PackageData", key, "item_id", "a bundle needs its store product id");
        else if (!productIds.insert(p.itemId).second) c.failures.Add("PackageData", key, "item_id", "used by another bundle");
        CheckPriceKey(c, p.localPrice, "PackageData", key);
    }
    // Runs after the bundles have entered their ids, so an id used by both is reported on the shop
    // row. Empty ids are skipped because gold packs may have none, and dia packs without one
    // failed above.
    for (const auto& [key, s] : c.data.shopDatase)
        if (!s.itemId.empty() && !productIds.insert(s.itemId).second)
            c.failures.Add("ShopData", key, "item_id", "\"" + s.itemId + "\" is used by another product");

    const auto& etc = c.data.etcShopDatase;
    CheckNotEmpty(etc, "EtcShopData", c.failures);
    CheckKeysRunFromZero(etc, "EtcShopData", c.failures);
    // The count test guards at(0), which would throw for a missing row; that case is reported by
    // the key check.
    if (etc.count(0) && etc.at(0).type != EtcShopItemType::SurvivarGacha)
        c.failures.Add("EtcShopData", 0, "type", "row 0 is the card draw (the free video draw uses it): SurvivarGacha");
    for (const auto& [key, row] : etc) {
        if (!IsMember(row.type)) c.failures.Add("EtcShopData", key, "type", "names no item-shop kind");
        // One price above 0 is enough, so gold 0 with dia 5 passes.
        if (row.gold <= 0 && row.dia <= 0) c.failures.Add("EtcShopData", key, "gold", "needs a gold or dia price");
        if (row.count <= 0) c.failures.Add("EtcShopData", key, "count", "must be above 0");
        // Only HP upgrades are bound by this limit, so rows of other kinds can have higher keys.
        if (row.type == EtcShopItemType::UpgradeHP && key >= kHpUpgradeSlots)
            c.failures.Add("EtcShopData", key, "index", "the profile marks HP upgrades only for rows below " + Str(kHpUpgradeSlots));
    }
}

void CheckVersus(Context& c) {
    CheckNotEmpty(c.data.multiBossDatase, "MultiBossData", c.failures);
    CheckKeysRunFromZero(c.data.multiBossDatase, "MultiBossData", c.failures);
    for (const auto& [key, b] : c.data.multiBossDatase) {
        if (b.hp <= 0) c.failures.Add("MultiBossData", key, "HP", "must be above 0");
        if (b.clearTime <= 0) c.failures.Add("MultiBossData", key, "ClearTime", "must be above 0");
        if (b.defenseIdleTime <= 0) c.failures.Add("MultiBossData", key, "DefenseIdleTime", "must be above 0");
        if (b.defenseDelayTime <= 0) c.failures.Add("MultiBossData", key, "DefenseDelayTime", "must be above 0");
    }
    if (c.data.multi_AI_ShotDelayTime <= 0) c.failures.Add("MultiAIDamageData", kNoRow, "ShotDelayTime", "must be above 0");
    // Equal bounds pass and mean a fixed damage value.
    if (c.data.multi_AI_ARMinDamage > c.data.multi_AI_ARMaxDamage)
        c.failures.Add("MultiAIDamageData", kNoRow, "ARMaxDamage", "is below ARMinDamage");
    if (c.data.multi_AI_SRMinDamage > c.data.multi_AI_SRMaxDamage)
        c.failures.Add("MultiAIDamageData", kNoRow, "SRMaxDamage", "is below SRMinDamage");
}

void CheckSettings(Context& c) {
    const int stageCount = static_cast<int>(c.data.stageDatase.size());
    // Both ends are allowed, as for a weapon's unLockStageIndex, so a setting may equal the number
    // of stages but not exceed it.
    for (auto [key, value] : {std::pair{"MiniModeUnLockStageIndex", c.data.miniModeUnLockStageIndex},
                              {"InfinitiModeUnLockStageIndex", c.data.infinitiModeUnLockStageIndex},
                              {"MultiUnLockStageIndex", c.data.multiUnLockStageIndex},
                              {"WeaponMenuUnLockStageIndex", c.data.weaponMenuUnLockStageIndex},
                              {"SurvivorMenuUnLockStageIndex", c.data.survivorMenuUnLockStageIndex},
                              {"ShopMenuUnLockStageIndex", c.data.shopMenuUnLockStageIndex},
                              {"showReviewPopupStageClearIndex", c.data.showReviewPopupStageClearIndex}})
        if (value < 0 || value > stageCount) c.failures.Add("init", kNoRow, key, "must be 0 to the number of stages");
    CheckMakerAddress(c.data.marketUrl, "googleStoreUrl", c.failures);
    // CheckMakerAddress ignores the query anyway, so cutting it only shortens the address that a
    // failure quotes. Without a question mark the whole text stays.
    std::string crossPromotion = c.data.crossPromotionURL.substr(0, c.data.crossPromotionURL.find('?'));
    CheckMakerAddress(crossPromotion, "crossPromotionURL_AOS", c.failures);
    CheckMakerAddress(c.data.moreGameMainURL, "moreGameMainURL", c.failures);
    CheckMakerAddress(c.data.moreGameURL, "moreGameURL", c.failures);
    CheckMakerAddress(c.data.quorvexGameID_URL, "quorvexGameID_URL", c.failures);
    if (c.data.miniGameTime <= 0) c.failures.Add("MiniGameSettingData", kNoRow, "GameTime", "must be above 0");
    // A default of 0 fails here and again in CheckCards, where even no reduction at all already
    // equals it.
    if (c.data.survivorsShotDefaultTimeShort <= 0)
        c.failures.Add("SurvivorCardShotDefaultTime", kNoRow, "short", "must be above 0");
    if (c.data.survivorsShotDefaultTimeLong <= 0)
        c.failures.Add("SurvivorCardShotDefaultTime", kNoRow, "long", "must be above 0");
    if (c.data.inGameTNTBuyPrice <= 0) c.failures.Add("InGameTNTPriceData", kNoRow, "inGameTNTBuyPrice", "must be above 0");
}

void CheckSocial(Context& c) {
    std::set<std::string> names;
    for (size_t i = 0; i < c.data.achievementDatase.size(); ++i) {
        const AchievementData& a = c.data.achievementDatase[i];
        // Achievements have no key of their own, so failures give the position in the list,
        // counted from 0.
        int row = static_cast<int>(i);
        if (!IsMember(a.type)) c.failures.Add("AchievementData", row, "type", "names no achievement rule");
        // The empty test comes first, so empty names never enter the set and each one fails by
        // itself.
        if (a.name.empty() || !names.insert(a.name).second)
            c.failures.Add("AchievementData", row, "name", "must be set and differ from every other row's");
        if (a.aosCode.empty()) c.failures.Add("AchievementData", row, "aosCode", "the unlock needs its id");
    }
    // A lower bound only; further leaderboards are allowed, and each needs a name as well.
    if (c.data.leaderboardDatase.size() < 2)
        c.failures.Add("LeaderboardData", kNoRow, "", "needs two rows: the endless best score and the versus wins");
    for (size_t i = 0; i < c.data.leaderboardDatase.size(); ++i)
        if (c.data.leaderboardDatase[i].name.empty())
            c.failures.Add("LeaderboardData", static_cast<int>(i), "name", "the leaderboard id must be set");
    // The count must match exactly, so 6 and 8 rows both fail.
    if (static_cast<int>(c.data.dailyRewardItemDatabase.size()) != kDailyRewardDays)
        c.failures.Add("DailyMissionData", kNoRow, "", "the strip has " + Str(kDailyRewardDays) + " days");
    for (const auto& [day, item] : c.data.dailyRewardItemDatabase) {
        // The item type is also a sprite name that ImpliedSprites requires, so Mark_Tnt must be in
        // the atlas once a day gives it.
        if (item.itemType != "Mark_Gold" && item.itemType != "Mark_Dia" && item.itemType != "Mark_Tnt")
            c.failures.Add("DailyMissionData", day, "itemType", "must be Mark_Gold, Mark_Dia or Mark_Tnt");
        if (item.value <= 0) c.failures.Add("DailyMissionData", day, "value", "must be above 0");
    }
}
}  // namespace

void CheckTables(const GameDataBase& data, const std::set<std::string>& stringKeys, FailureList& failures) {
    // The last member is the empty set of zombie groups, which the next call fills.
    Context c{data, stringKeys, failures, {}};
    CheckZombieGroups(c);
    CheckStages(c);
    // The mini game is a single record, so it is wrapped as row 0 to fit CheckModeTable. The empty
    // and key checks cannot fail on this map, which leaves the wave rules as the real test.
    std::map<int, MiniGameData> mini{{0, data.singleMiniData}};
    CheckModeTable(c, mini, "MiniGameData");
    CheckModeTable(c, data.infinitiGameDatase, "InfinitiGameData");
    CheckModeTable(c, data.multiGameDatase, "MultiGameData");
    CheckWeapons(c);
    CheckCards(c);
    CheckShops(c);
    CheckVersus(c);
    CheckSettings(c);
    CheckSocial(c);
}

}  // namespace game::check
