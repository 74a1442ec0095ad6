/*
 * Keeps the player's profile in memory, applies purchases and balance changes to it, and moves it
 * to and from the preferences store. LoadData takes what StoredProfile finds or starts anew with
 * Init. A found profile passes two repairs: BoundStoredValues for sizes and ranges while it is
 * read, then FitToTables for what the game tables require. The live profile is the shared
 * Common::mainUserInfo. The stage arrays take their size from the game tables when a profile is
 * built, so the tables come first.
 */
#include "foundation/profile/user_info.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "foundation/data/game_data_base.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/profile/security_player_prefs.h"
#include "foundation/profile/serial_record.h"
#include "foundation/profile/serializer.h"
#include "foundation/profile/stored_profile.h"
#include "foundation/startup/common.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/util/debug.h"
#include "platform/platform.h"

namespace game {

namespace {

// Turns a missing table row into an exception. BuyItem and BuyPackageItem look the row up before
// they change anything, so an index without a row leaves the profile as it was.
template <class Row>
const Row& Require(const Row* row, std::string_view table, int index) {
    if (!row) throw std::out_of_range("UserInfo: " + std::string(table) + " has no row " + std::to_string(index));
    return *row;
}

template <class T>
void PadTo(std::vector<T>& values, size_t size, T filler) {
    if (values.size() < size) values.resize(size, filler);
}

// The whole text has to be the number: "12" gives 12, while "12a", " 3" and "+3" fail. "-3" does
// parse; the `survivors.at` in Init is what refuses it.
bool ParseIndex(std::string_view text, int& index) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    return error == std::errc() && end == text.data() + text.size();
}

// What a purchase cost, for the analytics event. `Size` as the kind means no currency was
// involved, and BuyItem then skips the save.
struct Payment {
    RewardType kind = RewardType::Size;
    std::string label;
    int price = 0;
};

// Gold first, then dia; a draw paid by a rewarded video takes nothing.
Payment PayEtcShopRow(UserInfo& profile, const EtcShopData& row, std::string_view goldLabel,
                      std::string_view diaLabel, bool paidByVideo) {
    // A draw paid by video still returns the currency's kind, with price 0: on a row of 100 gold
    // the balance stays and {Gold, label, 0} comes back. BuyItem decides by the kind whether to
    // save, so without it the drawn card would not be saved there.
    if (row.gold > 0) {
        if (!paidByVideo) profile.gold -= row.gold;
        return {RewardType::Gold, std::string(goldLabel), paidByVideo ? 0 : row.gold};
    }
    if (row.dia > 0) {
        if (!paidByVideo) profile.cash -= row.dia;
        return {RewardType::Dia, std::string(diaLabel), paidByVideo ? 0 : row.dia};
    }
    return {};
}

}  // namespace

UserInfo::UserInfo()
    : weapon(kWeaponCount, 0),
      survivors(kSurvivorCount, 0),
      currentWeapons(kWeaponSlots, 0),
      currentMedalTypes(static_cast<size_t>(StageCount()), MedalType::Mark_BronzeSkull),
      buyCurrentHPIndex(kHPUpgradeRows, 0),
      currentSurvivors(kSurvivorSlots, 0),
      package(kWeaponCount, false),
      isGetStageBonusReward(static_cast<size_t>(StageCount()), false) {}

int UserInfo::StageCount() {
    return static_cast<int>(GameDataBase::GetInstance().stageDatase.size());
}

// Sets up a new player on this object and saves. Values not assigned here, gold and cash among
// them, stay as they were. The `at` calls throw when a start index from the game data lies outside
// the arrays.
void UserInfo::Init() {
    const GameDataBase& data = GameDataBase::GetInstance();
    std::fill(weapon.begin(), weapon.end(), 0);
    weapon.at(data.startWeaponIndex_1) = 1;
    weapon.at(data.startWeaponIndex_2) = 1;
    std::fill(survivors.begin(), survivors.end(), 0);
    for (const std::string& piece : data.startSurvivorIndex) {
        // "1,,2" and a trailing comma leave empty pieces; they name no card.
        if (piece.empty()) continue;
        int index = 0;
        if (!ParseIndex(piece, index)) throw std::invalid_argument("startSurvivorIndex: \"" + piece + "\" is no card index");
        survivors.at(index) = 1;
    }
    currentWeapons = {data.startWeaponIndex_1, data.startWeaponIndex_2};
    currentMedalTypes.assign(static_cast<size_t>(StageCount()), MedalType::Size);
    currentStageIndex = 0;
    buyCurrentHPIndex.assign(kHPUpgradeRows, -1);
    currentHP = 100;
    currentTNTCount = 3;
    currentSurvivors.assign(kSurvivorSlots, -1);
    userUUID = PlatformToolsManager::Instance()->GetDeviceUUID();
    isGetStageBonusReward.assign(static_cast<size_t>(StageCount()), false);
    SaveData();
}

// Saves Common::mainUserInfo, not `this`, and does nothing while there is none. Changes made to
// another object therefore do not reach the store.
void UserInfo::SaveData() const {
    if (!Common::mainUserInfo) return;
    const UserInfo& local = *Common::mainUserInfo;
    std::string text;
    // After a direct stage start the live index is not the player's progress. A copy with the
    // remembered index is written instead, so the store keeps the progress and the live profile
    // keeps its stage.
    if (local.storedStageIndex_) {
        UserInfo stored = local;
        stored.currentStageIndex = *local.storedStageIndex_;
        text = Serializer::ObjectToStringSerialize(stored);
    } else {
        text = Serializer::ObjectToStringSerialize(local);
    }
    SecurityPlayerPrefs::SetString(kStoreKey, text);
    Debug::Log("Save complete. (userinfo)");
}

void UserInfo::LoadData() {
    // This profile may stop being Common::mainUserInfo below; keep it alive until the end.
    std::shared_ptr<UserInfo> previous = Common::mainUserInfo;
    StoredProfile::Found found = StoredProfile::Read();
    if (!found.profile) {
        Init();
    } else {
        // Installed before the repairs, because SaveData below writes whatever
        // Common::mainUserInfo holds.
        Common::mainUserInfo = std::shared_ptr<UserInfo>(std::move(found.profile));
        UserInfo& profile = *Common::mainUserInfo;
        // FitToTables has to stand first: with `fromBackup` in front, a true flag would
        // short-circuit the test and skip the repairs.
        if (profile.FitToTables() || found.fromBackup) profile.SaveData();
    }
    Debug::Log("Load complete. (userinfo)");
}

// Needs BoundStoredValues to have run, since the weapon slots are indexed directly. True asks the
// caller to save now; a filled-in UUID or padded bonus flags do not count towards it and go out
// with the next save.
bool UserInfo::FitToTables() {
    const size_t stages = static_cast<size_t>(StageCount());
    bool repaired = RepairIndexesByTables();
    if (currentMedalTypes.size() < stages) {
        currentMedalTypes.resize(stages, MedalType::Size);
        repaired = true;
    }
    if (userUUID.empty()) userUUID = PlatformToolsManager::Instance()->GetDeviceUUID();
    PadTo(isGetStageBonusReward, stages, false);
    return repaired;
}

// Brings a freshly read record into the ranges other code indexes by. Missing arrays arrive empty,
// so padding comes first; the slot loop relies on currentWeapons having kWeaponSlots entries. A
// weapon slot out of range takes the starting weapon of the same slot, or 0 when that is out of
// range too.
void UserInfo::BoundStoredValues() {
    const GameDataBase& data = GameDataBase::GetInstance();
    PadTo(weapon, kWeaponCount, 0);
    PadTo(survivors, kSurvivorCount, 0);
    PadTo(currentWeapons, kWeaponSlots, 0);
    PadTo(buyCurrentHPIndex, kHPUpgradeRows, 0);
    PadTo(currentSurvivors, kSurvivorSlots, -1);
    PadTo(package, kWeaponCount, false);
    const int startWeapons[kWeaponSlots] = {data.startWeaponIndex_1, data.startWeaponIndex_2};
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        int& index = currentWeapons[slot];
        if (index < 0 || index >= kWeaponCount)
            index = startWeapons[slot] >= 0 && startWeapons[slot] < kWeaponCount ? startWeapons[slot] : 0;
    }
    for (int& card : currentSurvivors)
        if (card < -1 || card >= kSurvivorCount) card = -1;
    currentStageIndex = std::max(currentStageIndex, 0);
    // The count itself is allowed, one past the last stage: with 10 stages, 12 becomes 10. An
    // empty stage table sets no upper bound, so it cannot pull stored progress down to 0.
    if (StageCount() > 0) currentStageIndex = std::min(currentStageIndex, StageCount());
}

// Catches what the range checks cannot: an index within bounds that has no row in the tables. A
// card slot of -1 is empty and needs no row.
bool UserInfo::RepairIndexesByTables() {
    const GameDataBase& data = GameDataBase::GetInstance();
    bool repaired = false;
    const int startWeapons[kWeaponSlots] = {data.startWeaponIndex_1, data.startWeaponIndex_2};
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        if (data.weaponDatase.contains(currentWeapons[slot])) continue;
        currentWeapons[slot] = startWeapons[slot];
        repaired = true;
    }
    for (int& card : currentSurvivors) {
        if (card == -1 || data.survivorCardDatase.contains(card)) continue;
        card = -1;
        repaired = true;
    }
    return repaired;
}

// Only the first call remembers the real index. From stage 4, jumps to 9 and then 12 still leave 4
// for SaveData to write.
void UserInfo::SetDirectStartStageIndex(int index) {
    if (!storedStageIndex_) storedStageIndex_ = currentStageIndex;
    currentStageIndex = index;
}

namespace {
// A balance after a signed change: never below 0, and a sum past the largest int stops there
// instead of wrapping round to a negative balance.
int ChangedBalance(int balance, int change) {
    // Added in 64 bits, as an int sum could overflow before the clamp. 50 with -80 gives -30 and
    // becomes 0; 2147483000 with 1000 becomes 2147483647.
    const long long sum = static_cast<long long>(balance) + change;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void UserInfo::SetUserGold(int addGold, std::string_view) {
    gold = ChangedBalance(gold, addGold);
    SaveData();
}

void UserInfo::SetUserCash(int addCash, std::string_view) {
    cash = ChangedBalance(cash, addCash);
    SaveData();
}

// Hands out the item, charges for it, reports it and saves. `count` depends on the type: the
// number of cards for Survivor, a card index for SurvivorGacha, and unused for the others, where
// the table row decides. `isAD` matters only for SurvivorGacha.
void UserInfo::BuyItem(ItemType itemTtpe, int itemIndex, int count, bool isAD) {
    const GameDataBase& data = GameDataBase::GetInstance();
    Payment payment;
    switch (itemTtpe) {
        case ItemType::Weapon: {
            const WeaponData& row = Require(data.GetWeaponData(itemIndex), "WeaponData", itemIndex);
            weapon.at(itemIndex) = 1;
            payment.label = row.name;
            if (row.gold > 0) {
                gold -= row.gold;
                payment.kind = RewardType::Gold;
                payment.price = row.gold;
            } else if (row.dia > 0) {
                cash -= row.dia;
                payment.kind = RewardType::Dia;
                payment.price = row.dia;
            }
            break;
        }
        case ItemType::Survivor:
            survivors.at(itemIndex) += count;
            payment.label = "AddSurvivor";
            break;
        case ItemType::TNT: {
            const EtcShopData& row = Require(data.GetEtcShopData(itemIndex), "EtcShopData", itemIndex);
            currentTNTCount += row.count;
            payment = PayEtcShopRow(*this, row, "BuyTNT_Gold", "BuyTNT_Dia", false);
            break;
        }
        case ItemType::HP: {
            const EtcShopData& row = Require(data.GetEtcShopData(itemIndex), "EtcShopData", itemIndex);
            buyCurrentHPIndex.at(itemIndex) = 1;
            currentHP += row.count;
            payment = PayEtcShopRow(*this, row, "UpgradeHP_Gold", "UpgradeHP_Dia", false);
            break;
        }
        case ItemType::SurvivorGacha: {
            const EtcShopData& row = Require(data.GetEtcShopData(itemIndex), "EtcShopData", itemIndex);
            // Bounds-checked before the payment, so a bad card index throws with nothing charged.
            survivors.at(count) += 1;  // `count` carries the drawn card's index
            payment = PayEtcShopRow(*this, row, "SurvivorGacha_Gold", "SurvivorGacha_Dia", isAD);
            break;
        }
        default:
            break;
    }
    Port<AnalyticsEvents>::Get().LogAppEventBuyItem(std::string(engine::EnumName(itemTtpe)),
                                                    std::string(engine::EnumName(payment.kind)), payment.label,
                                                    payment.price);
    // Survivor and rows without a price keep the kind `Size`; their change stays in memory until
    // another save.
    if (payment.kind != RewardType::Size) SaveData();
}

void UserInfo::BuyPackageItem(ItemType itemTtpe, int itemIndex, int count) {
    const GameDataBase& data = GameDataBase::GetInstance();
    switch (itemTtpe) {
        case ItemType::TNT:
            currentTNTCount += count;
            break;
        case ItemType::Survivor:
            Require(data.GetSurvivorCardData(itemIndex), "SurvivorCardData", itemIndex);
            survivors.at(itemIndex) += count;
            break;
        case ItemType::Weapon:
            Require(data.GetWeaponData(itemIndex), "WeaponData", itemIndex);
            // Set, not added: a weapon entry takes `count` as its value, where cards and TNT
            // accumulate.
            weapon.at(itemIndex) = count;
            break;
        default:
            break;
    }
    SaveData();
}

// Writes to the shared profile, which must exist, and leaves storing it to a later SaveData.
void UserInfo::SetShowRewardVideoTime(DateTime setDateTime) {
    Common::mainUserInfo->showRewardVideoTime = DateTimeTicks(setDateTime);
}

DateTime UserInfo::GetShowRewardVideoTime() const {
    std::int64_t ticks = Common::mainUserInfo->showRewardVideoTime;
    return ticks <= 0 ? DateTimeMinValue() : DateTimeFromTicks(ticks);
}

void UserInfo::SetSaveDateTime(DateTime setDateTime) {
    Common::mainUserInfo->saveDate = DateTimeTicks(setDateTime);
}

DateTime UserInfo::GetSaveDateTime() const {
    std::int64_t ticks = Common::mainUserInfo->saveDate;
    return ticks <= 0 ? DateTimeMinValue() : DateTimeFromTicks(ticks);
}

void UserInfo::OnChangeCountryCodeDebug() {
    std::string code;
    switch (Common::GetSystemLanguage()) {
        case LanguageType::English: code = "US"; break;
        case LanguageType::Japanese: code = "JP"; break;
        case LanguageType::Chinese_Traditional: code = "TW"; break;
        case LanguageType::Portuguese: code = "PT"; break;
        case LanguageType::Spanish: code = "ES"; break;
        case LanguageType::Indonesian: code = "ID"; break;
        default: code = "KR"; break;
    }
    countryCode = code;
    // SaveData writes the shared profile, so the code has to be set there as well when this is
    // another object.
    if (Common::mainUserInfo) Common::mainUserInfo->countryCode = code;
    SaveData();
}

const SerialRecord<UserInfo>& UserInfo::StoredFields() {
    // Built once, on the first call. The names are the stored keys: rename one and existing saves
    // count as lacking the field, which then keeps its default or, for an array, reads as empty.
    static const SerialRecord<UserInfo> record =
        SerialRecord<UserInfo>()
            .Field("gold", &UserInfo::gold)
            .Field("cash", &UserInfo::cash)
            .Field("weapon", &UserInfo::weapon)
            .Field("survivors", &UserInfo::survivors)
            .Field("currentWeapons", &UserInfo::currentWeapons)
            .Field("currentMedalTypes", &UserInfo::currentMedalTypes)
            .Field("currentStageIndex", &UserInfo::currentStageIndex)
            .Field("buyCurrentHPIndex", &UserInfo::buyCurrentHPIndex)
            .Field("currentHP", &UserInfo::currentHP)
            .Field("currentTNTCount", &UserInfo::currentTNTCount)
            .Field("currentSurvivors", &UserInfo::currentSurvivors)
            .Field("countryCode", &UserInfo::countryCode)
            .Field("showRewardVideoTime", &UserInfo::showRewardVideoTime)
            .Field("saveDate", &UserInfo::saveDate)
            .Field("userUUID", &UserInfo::userUUID)
            .Field("package", &UserInfo::package)
            .Field("isClearStageTuto", &UserInfo::isClearStageTuto)
            .Field("isClearWeaponChangeTuto", &UserInfo::isClearWeaponChangeTuto)
            .Field("isClearTNTTuto", &UserInfo::isClearTNTTuto)
            .Field("isClearSurvivorTuto", &UserInfo::isClearSurvivorTuto)
            .Field("cameraSpeed", &UserInfo::cameraSpeed)
            .Field("infinitiModeBestScore", &UserInfo::infinitiModeBestScore)
            .Field("multiPlayCount", &UserInfo::multiPlayCount)
            .Field("achievementFirstKill", &UserInfo::achievementFirstKill)
            .Field("achievementFirstDamage", &UserInfo::achievementFirstDamage)
            .Field("dailyRewardItemDate", &UserInfo::dailyRewardItemDate)
            .Field("dailyRewardItemContCount", &UserInfo::dailyRewardItemContCount)
            .Field("isGetStageBonusReward", &UserInfo::isGetStageBonusReward);
    return record;
}

nlohmann::json UserInfo::ToSerialFields() const { return StoredFields().Write(*this); }

// Absent single values keep the constructor's defaults, while absent arrays are emptied, so the
// constructor's fillers do not last and BoundStoredValues must follow the read. It leaves the two
// stage arrays alone; those stay short until FitToTables extends them.
UserInfo UserInfo::FromSerialFields(const SerialFields& fields) {
    UserInfo profile;
    StoredFields().Read(fields, profile);
    profile.BoundStoredValues();
    return profile;
}

}  // namespace game
