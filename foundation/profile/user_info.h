// The player profile: currencies, owned and equipped weapons and survivor cards, medals and
// one-time bonuses per stage, HP, TNT, tutorial flags, scores, counters and time stamps. The
// local one lives in Common::mainUserInfo and is stored whole, encrypted; the operations that pay,
// grant or change a currency store it at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/profile/profile_enums.h"
#include "foundation/util/date_time.h"

namespace game {

class SerialFields;
template <class T>
class SerialRecord;

class UserInfo {
public:
    static constexpr std::string_view kSerialName = "UserInfo";
    static constexpr std::string_view kStoreKey = "Userinfo";
    static constexpr int kWeaponCount = 20;
    static constexpr int kSurvivorCount = 450;
    static constexpr int kWeaponSlots = 2;
    static constexpr int kHPUpgradeRows = 10;
    static constexpr int kSurvivorSlots = 6;

    // Arrays "per stage" get one entry per stage of the loaded game data.
    UserInfo();

    int gold = 0;
    int cash = 0;
    std::vector<int> weapon;
    std::vector<int> survivors;
    std::vector<int> currentWeapons;
    std::vector<MedalType> currentMedalTypes;
    int currentStageIndex = 0;
    std::vector<int> buyCurrentHPIndex;
    int currentHP = 0;
    int currentTNTCount = 0;
    std::vector<int> currentSurvivors;
    std::string countryCode = "UN";
    std::int64_t showRewardVideoTime = 0;
    std::int64_t saveDate = 0;
    std::string userUUID;
    std::vector<bool> package;
    bool isClearStageTuto = false;
    bool isClearWeaponChangeTuto = false;
    bool isClearTNTTuto = false;
    bool isClearSurvivorTuto = false;
    float cameraSpeed = 0;
    int infinitiModeBestScore = 0;
    int multiPlayCount = 0;
    bool achievementFirstKill = false;
    bool achievementFirstDamage = false;
    DateTime dailyRewardItemDate = DateTimeMinValue();
    int dailyRewardItemContCount = 0;
    std::vector<bool> isGetStageBonusReward;

    // A new player's profile, stored at once.
    void Init();
    // Stores Common::mainUserInfo, whichever profile it is called on.
    void SaveData() const;
    // Loads the stored local profile into Common::mainUserInfo, or starts a new one. Call it on the
    // profile just made Common::mainUserInfo. A stored profile that cannot be read is reported and
    // copied to a file in the data folder, and the store's backup is tried (StoredProfile).
    void LoadData();
    // Fits a profile read back from storage (here or from the cloud) to the loaded tables: weapon
    // and card indexes they lack, too few medals and bonus flags, a missing device id. True when
    // the stored copy needs saving again.
    bool FitToTables();

    // Add a signed amount; the balance stays within 0 and the largest int. Both save.
    void SetUserGold(int addGold, std::string_view actionLabel);
    void SetUserCash(int addCash, std::string_view actionLabel);
    // Grants one purchase, then takes its price (callers test the balance first). Indexes must lie
    // within the arrays and rows must exist: std::out_of_range otherwise.
    void BuyItem(ItemType itemTtpe, int itemIndex, int count, bool isAD);
    // One part of a bundle, without payment; always saves.
    void BuyPackageItem(ItemType itemTtpe, int itemIndex, int count);

    // Time stamps of Common::mainUserInfo; the setters do not save. Never set reads as the minimum.
    void SetShowRewardVideoTime(DateTime setDateTime);
    DateTime GetShowRewardVideoTime() const;
    void SetSaveDateTime(DateTime setDateTime);
    DateTime GetSaveDateTime() const;

    void OnChangeCountryCodeDebug();

    // A scene started directly plays at a stage index of its own. The stored progress stays the
    // index the profile had before: every later save stores that one, whatever the session then
    // does with currentStageIndex.
    void SetDirectStartStageIndex(int index);

    nlohmann::json ToSerialFields() const;
    static UserInfo FromSerialFields(const SerialFields& fields);

    // Brings arrays and indexes read from outside (storage, a cloud save) within the model's limits.
    void BoundStoredValues();
    // An equipped weapon or card that names no row of its table (a damaged profile, or one from a
    // build with more rows) goes back to the slot's start weapon or to an empty card slot. Needs the
    // game data; true when something changed.
    bool RepairIndexesByTables();

private:
    std::optional<int> storedStageIndex_;  // set by a direct start
    // The stored fields, listed once for writing and reading.
    static const SerialRecord<UserInfo>& StoredFields();
    static int StageCount();
};

}  // namespace game
