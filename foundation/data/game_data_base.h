// Every table and global setting of the game-data file "Data/data", read once at start-up and
// read-only afterwards (except the versus boss values the lobby copies in before a match).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/data/daily_reward_item_data.h"
#include "foundation/data/data_row.h"
#include "foundation/data/game_data_error.h"
#include "foundation/data/multi_boss_data.h"
#include "foundation/data/shop_data.h"
#include "foundation/data/social_data.h"
#include "foundation/data/stage_data.h"
#include "foundation/data/survivor_data.h"
#include "foundation/data/weapon_data.h"
#include "foundation/data/zombie_group_data.h"

namespace game {

class DataRow;

class GameDataBase {
public:
    static GameDataBase& GetInstance();

    // Hooks for layers built on top of this one.
    // Two-letter language code appended to the cross-promotion address (the hub's device language
    // by default).
    static std::function<std::string()> deviceLangByAds;
    // Runs once the achievement and leaderboard tables are read; the game services build their
    // rules from them.
    static std::function<void()> onSocialTablesLoaded;

    // Reads "Data/data" and fills everything. Throws on the first fault, leaving what was read.
    void LoadData();
    // LoadData from the document's text. Throws GameDataError naming section, row and key.
    void LoadDataFromText(std::string_view json);

    // Where rows name resources: the stage-level templates, the weapon templates and their sounds.
    static constexpr std::string_view kStageLevelFolder = "Prefabs/StageLevelData/";
    static constexpr std::string_view kWeaponFolder = "Prefabs/Weapon/";
    static constexpr std::string_view kSoundEffectFolder = "Sound/SFX/";
    // Whether the resource `path` + `extension` exists.
    using ResourceExists = std::function<bool(std::string_view path, std::string_view extension)>;
    // Every row of the loaded tables that names a resource that does not exist. LoadData rejects
    // the first; tools/check_data lists them all.
    std::vector<GameDataError> MissingResources(const ResourceExists& exists) const;
    // Empties every table before a restart loads them again; settings keep their values.
    void Initialize();

    static void InitializeStringData(const nlohmann::json& jsonData);
    static void LoadPubItemData(ItemData& itemData, const DataRow& jsonData);

    // Lookups. Records are the table's own: callers must not change them. Where the result is a
    // pointer, null means "out of range" as each lookup defines it; a key missing inside the
    // range throws std::out_of_range.
    const StageData* GetStageData(int index) const;
    int GetMaxStageGroupIndex() const;
    const WeaponData* GetWeaponData(int index) const;
    std::vector<ZombieGroupData> GetZombieGroupDatas(int groupIndex) const;  // copies, in key order
    const SurvivorCardData* GetSurvivorCardData(int index) const;
    const SurvivorGachaData* GetSurvivorGachaData(int index) const;
    const SurvivorGachaData* GetSurvivorGachaDataType(SurvivorCardRareType type) const;
    const SurvivorGachaData* GetSurvivorGachaDataPer(int per) const;
    const SurvivorComposeData& GetSurvivorComposeData(SurvivorComposeDataType type) const;
    const ShopData* GetShopDataByItemID(std::string_view itemId) const;
    const PackageData* GetPackageDataByItemID(std::string_view itemId) const;
    const MultiBossData* GetMultiBossData(int index) const;
    const EtcShopData* GetEtcShopData(int index) const;
    // Damage of one body hit at `distance`: a whole number, at least 1.
    float GetWeaponDistanceDamage(const WeaponData& weaponData, float distance) const;

    std::map<int, StageData> stageDatase;
    std::map<int, InfinitiGameData> infinitiGameDatase;
    std::map<int, MultiGameData> multiGameDatase;
    std::map<int, ZombieGroupData> zombieGroupDatase;
    std::map<int, WeaponData> weaponDatase;
    std::map<int, WeaponDistanceData> weaponDistanceDatase;
    std::map<int, SurvivorComposeData> survivorComposeDatase;  // keyed by type
    std::map<int, SurvivorGachaData> survivorGachaDatase;
    std::map<int, SurvivorCardData> survivorCardDatase;
    std::vector<SurvivorCardData> survivorCardDatase_Normal;
    std::vector<SurvivorCardData> survivorCardDatase_Gold;
    std::vector<SurvivorCardData> survivorCardDatase_Ultra;
    std::map<int, ShopData> shopDatase;
    std::map<int, PackageData> packageDatase;
    std::map<int, EtcShopData> etcShopDatase;
    std::map<int, MultiBossData> multiBossDatase;
    MiniGameData singleMiniData;
    std::vector<AchievementData> achievementDatase;
    std::vector<LeaderboardData> leaderboardDatase;
    std::map<int, DailyRewardItemData> dailyRewardItemDatabase;  // keyed by position

    std::string storeID;
    int survivorCardDamageShort = 0;
    int survivorCardDamageLong = 0;
    float survivorsShotDefaultTimeShort = 0;
    float survivorsShotDefaultTimeLong = 0;
    std::string marketUrl;
    int timePerRewardVideo = 0;
    int rewardVideoPrice = 0;
    int rewardVideoFailPrice = 0;
    int interstitialAdGameCount = 0;
    std::string moreGameMainURL;
    std::string moreGameURL;
    std::string crossPromotionURL;
    std::string admob_Android_Banner_Adx;
    std::string admob_Android_Interstitial_Adx;
    std::string admob_Android_Reward_Adx;
    std::string admob_IOS_Banner_Adx;
    std::string admob_IOS_Interstitial_Adx;
    std::string admob_IOS_Reward_Adx;
    std::string admob_Android_Banner;
    std::string admob_Android_Interstitial;
    std::string admob_Android_Reward;
    std::string admob_IOS_Banner;
    std::string admob_IOS_Interstitial;
    std::string admob_IOS_Reward;
    std::string quorvexGameID;
    std::string quorvexGameID_URL;
    int showReviewPopupStageClearIndex = 0;
    int survivorComposePrice = 0;
    int startWeaponIndex_1 = 0;
    int startWeaponIndex_2 = 0;
    std::vector<std::string> startSurvivorIndex;
    int multiBossHP = 0;  // copied in by the lobby before a versus match
    int multiBossClearTime = 0;
    int multiBossDefenseIdleTime = 0;
    int multiBossDefenseDelayTime = 0;
    float multi_AI_ShotDelayTime = 0;
    int multi_AI_ARMinDamage = 0;
    int multi_AI_ARMaxDamage = 0;
    int multi_AI_SRMinDamage = 0;
    int multi_AI_SRMaxDamage = 0;
    int miniModeUnLockStageIndex = 0;
    int infinitiModeUnLockStageIndex = 0;
    int multiUnLockStageIndex = 0;
    int weaponMenuUnLockStageIndex = 0;
    int survivorMenuUnLockStageIndex = 0;
    int shopMenuUnLockStageIndex = 0;
    int stageBonusGold = 0;
    float stageBonusInfinitiMagazineTime = 0;
    int stageBonusHP = 0;
    int inGameTNTBuyPrice = 0;
    int inGameTNTBuyUpPrice = 0;
    int miniGameWeaponIndex_1 = 0;
    int miniGameWeaponIndex_2 = 0;
    int miniGameTime = 0;  // seconds

private:
    void LoadDocument(const nlohmann::json& document);
    // Rows that name other rows: a start weapon missing from its table, a stage whose zombies can
    // never come. Throws GameDataError.
    void CheckReferences(const DataDocument& document) const;
    void ReadInit(const DataRow& init);
};

}  // namespace game
