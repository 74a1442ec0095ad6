/*
 * Loads one JSON document into keyed tables and answers the game's lookups from them. LoadData
 * fetches the text, LoadDocument fills the tables and checks how they refer to each other, and
 * MissingResources then looks for the assets they name. Lookups by key go straight to a row, while
 * searches by a property count through the keys from 0 and so need tables without gaps. Duplicate
 * keys are refused, so Initialize has to empty the tables before a second load. Returned pointers
 * lead into the tables and end with their rows.
 */
#include "foundation/data/game_data_base.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "foundation/data/data_row.h"
#include "engine/io/resources.h"
#include "foundation/startup/common.h"
#include "foundation/startup/fatal_error.h"
#include "foundation/text/string_database.h"

namespace game {

namespace {
constexpr std::string_view kDataPath = "Data/data";

// Throws for an absent key instead of adding an empty row, as operator[] would. The reference
// stays good while the row is in the map, since std::map does not move its elements on insertion.
template <class T>
const T& RowAt(const std::map<int, T>& table, int key, std::string_view tableName) {
    auto it = table.find(key);
    if (it == table.end())
        throw std::out_of_range("GameDataBase: " + std::string(tableName) + " has no row with key " + std::to_string(key));
    return it->second;
}

// The first row, walking the keys 0..n-1, that satisfies `match`.
template <class T, class Match>
const T* FindInKeyOrder(const std::map<int, T>& table, std::string_view tableName, Match match) {
    // The table's size sets the range, so three rows must have the keys 0, 1 and 2. With keys 0, 1
    // and 3, the walk throws at 2 unless an earlier row matched. An empty table gives null.
    for (int key = 0; key < static_cast<int>(table.size()); ++key) {
        const T& row = RowAt(table, key, tableName);
        if (match(row)) return &row;
    }
    return nullptr;
}

// emplace leaves a row already under the key untouched and reports false, so a duplicate becomes
// an error on the later row. keyName is the column the key came from and appears in the message.
template <class T>
void AddRow(std::map<int, T>& table, int key, T record, const DataRow& row, std::string_view keyName) {
    if (!table.emplace(key, std::move(record)).second)
        throw row.Error(keyName, "duplicate key " + std::to_string(key));
}

// Works for a record type that has a static FromRow and a member `index`, which becomes the map
// key whatever the row's place in the array.
template <class T>
void LoadIndexedRows(const DataDocument& document, std::string_view section, std::map<int, T>& table) {
    for (const DataRow& row : document.Rows(section)) {
        T record = T::FromRow(row);
        // Copied out first, because the record is moved from in the next call.
        int key = record.index;
        AddRow(table, key, std::move(record), row, "index");
    }
}

// Keeps empty pieces, so the position of each piece is preserved: "3,,7" gives "3", "" and "7",
// and an empty text gives one empty piece.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // What follows the last separator, or the whole text if there was none.
    pieces.push_back(text.substr(start));
    return pieces;
}
}  // namespace

// A replaceable source for the language code in the cross-promotion address. ReadInit calls it
// without a test, so it must hold a function whenever data is loaded.
std::function<std::string()> GameDataBase::deviceLangByAds = [] { return Common::GetDeviceLangByAds(); };
// Optional: LoadDocument tests it before the call.
std::function<void()> GameDataBase::onSocialTablesLoaded;

GameDataBase& GameDataBase::GetInstance() {
    // Built on the first call and kept until the program ends; the language makes this first
    // construction happen once even with several threads.
    static GameDataBase instance;
    return instance;
}

void GameDataBase::LoadData() {
    try {
        const engine::TextAsset* text = Common::ResourceLoad<engine::TextAsset>(kDataPath, FileType::json);
        if (!text) throw std::runtime_error("resource \"" + std::string(kDataPath) + "\" not found or unreadable");
        // Parsing and the checks between tables come before the asset check, which walks the
        // filled tables.
        LoadDataFromText(text->text());
        std::vector<GameDataError> missing = MissingResources([](std::string_view path, std::string_view extension) {
            return engine::Resources::Find(path, {std::string(extension)}).has_value();
        });
        // Only the first missing asset is reported, though the list holds all that were found.
        if (!missing.empty()) throw missing.front();
    } catch (const std::exception& e) {
        // Nothing of the game works without its data.
        FatalError::Raise(e.what());
        // Rethrown so that, should Raise return, the caller does not carry on with tables that may
        // be half filled.
        throw;
    }
}

void GameDataBase::LoadDataFromText(std::string_view json) {
    // The parsed document is a temporary that lives until LoadDocument returns. That is long
    // enough, because the rows referring into it are used only during that call. Assets are not
    // looked for on this path.
    LoadDocument(ParseDataText(json, kDataPath));
}

void GameDataBase::InitializeStringData(const nlohmann::json& jsonData) {
    StringDatabase::Initialize(jsonData);
}

void GameDataBase::LoadPubItemData(ItemData& itemData, const DataRow& jsonData) {
    itemData.ReadItemFields(jsonData);
}

// Every key read here is required: the first one missing or of the wrong type throws, and the
// members read before it keep their new values.
void GameDataBase::ReadInit(const DataRow& init) {
    storeID = init.Text("googleStoreID");
    marketUrl = init.Text("googleStoreUrl");
    // The language code is appended directly, so the text in the data has to end where that code
    // belongs.
    crossPromotionURL = init.Text("crossPromotionURL_AOS") + deviceLangByAds() + "&screen=col";
    moreGameMainURL = init.Text("moreGameMainURL");
    timePerRewardVideo = init.Int("timePerRewardVideo");
    rewardVideoPrice = init.Int("rewardVideoPrice");
    rewardVideoFailPrice = init.Int("rewardVideoFailPrice");
    interstitialAdGameCount = init.Int("interstitialAdGameCount");
    moreGameURL = init.Text("moreGameURL");
    admob_Android_Banner_Adx = init.Text("admob_Android_Banner_Adx");
    admob_Android_Interstitial_Adx = init.Text("admob_Android_Interstitial_Adx");
    admob_Android_Reward_Adx = init.Text("admob_Android_Reward_Adx");
    admob_IOS_Banner_Adx = init.Text("admob_IOS_Banner_Adx");
    admob_IOS_Interstitial_Adx = init.Text("admob_IOS_Interstitial_Adx");
    admob_IOS_Reward_Adx = init.Text("admob_IOS_Reward_Adx");
    admob_Android_Banner = init.Text("admob_Android_Banner");
    admob_Android_Interstitial = init.Text("admob_Android_Interstitial");
    admob_Android_Reward = init.Text("admob_Android_Reward");
    admob_IOS_Banner = init.Text("admob_IOS_Banner");
    admob_IOS_Interstitial = init.Text("admob_IOS_Interstitial");
    admob_IOS_Reward = init.Text("admob_IOS_Reward");
    // An integer in the data but kept as text.
    quorvexGameID = std::to_string(init.Int("quorvexGameID"));
    quorvexGameID_URL = init.Text("quorvexGameID_URL");
    showReviewPopupStageClearIndex = init.Int("showReviewPopupStageClearIndex");
    startWeaponIndex_1 = init.Int("startWeaponIndex_1");
    startWeaponIndex_2 = init.Int("startWeaponIndex_2");
    // A comma-separated list whose pieces stay text: "0,1" becomes "0" and "1".
    startSurvivorIndex = SplitKeepingEmpty(init.Text("startSurvivorIndex"), ',');
    // From here on the keys in the data start with a capital letter, unlike the members. Keys are
    // matched exactly, case included.
    miniModeUnLockStageIndex = init.Int("MiniModeUnLockStageIndex");
    infinitiModeUnLockStageIndex = init.Int("InfinitiModeUnLockStageIndex");
    multiUnLockStageIndex = init.Int("MultiUnLockStageIndex");
    weaponMenuUnLockStageIndex = init.Int("WeaponMenuUnLockStageIndex");
    survivorMenuUnLockStageIndex = init.Int("SurvivorMenuUnLockStageIndex");
    shopMenuUnLockStageIndex = init.Int("ShopMenuUnLockStageIndex");
}

// The order of the steps is kept as it is: a fault stops the load there, and the tables read
// before it stay filled.
void GameDataBase::LoadDocument(const nlohmann::json& root) {
    // Holds a reference to root, so it must not be kept beyond this call.
    const DataDocument document(root, kDataPath);

    InitializeStringData(root);
    ReadInit(document.Settings("init"));

    LoadIndexedRows(document, "StageData", stageDatase);

    // There is one record and not a table: each row overwrites the one before, so the last row
    // counts, and an empty section leaves the record as it was.
    for (const DataRow& row : document.Rows("MiniGameData")) singleMiniData = MiniGameData::FromRow(row);

    const DataRow miniSettings = document.Settings("MiniGameSettingData");
    miniGameWeaponIndex_1 = miniSettings.Int("WeaponIndex_1");
    miniGameWeaponIndex_2 = miniSettings.Int("WeaponIndex_2");
    miniGameTime = miniSettings.Int("GameTime");

    LoadIndexedRows(document, "InfinitiGameData", infinitiGameDatase);
    LoadIndexedRows(document, "MultiGameData", multiGameDatase);

    const DataRow bonus = document.Settings("BonusZombie");
    stageBonusGold = bonus.Int("stageBonusGold");
    stageBonusInfinitiMagazineTime = bonus.Number("stageBonusInfinitiMagazineTime");
    stageBonusHP = bonus.Int("stageBonusHP");

    LoadIndexedRows(document, "ZombieGroupData", zombieGroupDatase);

    const DataRow ai = document.Settings("MultiAIDamageData");
    multi_AI_ShotDelayTime = ai.Number("ShotDelayTime");
    multi_AI_ARMinDamage = ai.Int("ARMinDamage");
    multi_AI_ARMaxDamage = ai.Int("ARMaxDamage");
    multi_AI_SRMinDamage = ai.Int("SRMinDamage");
    multi_AI_SRMaxDamage = ai.Int("SRMaxDamage");

    LoadIndexedRows(document, "WeaponData", weaponDatase);
    LoadIndexedRows(document, "WeaponDistanceData", weaponDistanceDatase);
    LoadIndexedRows(document, "ShopData", shopDatase);
    LoadIndexedRows(document, "PackageData", packageDatase);
    LoadIndexedRows(document, "EtcShopData", etcShopDatase);

    const DataRow tntPrice = document.Settings("InGameTNTPriceData");
    inGameTNTBuyPrice = tntPrice.Int("inGameTNTBuyPrice");
    inGameTNTBuyUpPrice = tntPrice.Int("inGameTNTBuyUpPrice");
    const DataRow cardDamage = document.Settings("SurvivorCardDamageData");
    survivorCardDamageShort = cardDamage.Int("damageShort");
    survivorCardDamageLong = cardDamage.Int("damageLong");
    const DataRow shotTime = document.Settings("SurvivorCardShotDefaultTime");
    survivorsShotDefaultTimeShort = shotTime.Number("short");
    survivorsShotDefaultTimeLong = shotTime.Number("long");
    survivorComposePrice = document.Settings("SurvivorComposePriceData").Int("composePrice");

    for (const DataRow& row : document.Rows("SurvivorComposeData")) {
        SurvivorComposeData compose = SurvivorComposeData::FromRow(row);
        // The enumeration's number is the key, and GetSurvivorComposeData converts its argument
        // the same way.
        int key = engine::ToInt(compose.type);
        AddRow(survivorComposeDatase, key, std::move(compose), row, "type");
    }

    LoadIndexedRows(document, "SurvivorGachaData", survivorGachaDatase);

    for (const DataRow& row : document.Rows("SurvivorCardData")) {
        SurvivorCardData card = SurvivorCardData::FromRow(row);
        // The card is passed as a copy because it is still needed for the rarity lists below.
        AddRow(survivorCardDatase, card.index, card, row, "index");
        // Each list holds copies of the cards in the order of the file, apart from those in the
        // main table. A card of any other rarity is found in the main table only.
        switch (card.rareType) {
            case SurvivorCardRareType::ULTRA: survivorCardDatase_Ultra.push_back(card); break;
            case SurvivorCardRareType::GOLD: survivorCardDatase_Gold.push_back(card); break;
            case SurvivorCardRareType::NORMAL: survivorCardDatase_Normal.push_back(card); break;
            default: break;
        }
    }

    LoadIndexedRows(document, "MultiBossData", multiBossDatase);

    for (const DataRow& row : document.Rows("AchievementData")) achievementDatase.push_back(AchievementData::FromRow(row));
    for (const DataRow& row : document.Rows("LeaderboardData")) leaderboardDatase.push_back(LeaderboardData::FromRow(row));
    // Runs once the achievement and leaderboard tables are filled, but before the daily rewards
    // are read and the references checked. A listener can't count on those, and a fault in them
    // comes after it has run.
    if (onSocialTablesLoaded) onSocialTablesLoaded();

    std::vector<DataRow> days = document.Rows("DailyMissionData");
    for (size_t day = 0; day < days.size(); ++day)
        dailyRewardItemDatabase[static_cast<int>(day)] = DailyRewardItemData::FromRow(days[day]);

    // Comes last because it compares sections with tables that the steps above fill.
    CheckReferences(document);
}

// Goes back to the rows of the document instead of the loaded records, so that an error can name
// the section, row and key. It stops at the first fault.
void GameDataBase::CheckReferences(const DataDocument& document) const {
    // Several rows can share a groupIndex, so the distinct values are collected once. With groups
    // 0, 1 and 2, a stage that asks for group 7 is refused.
    std::set<int> groups;
    for (const auto& [key, row] : zombieGroupDatase) groups.insert(row.groupIndex);
    for (const char* section : {"StageData", "MiniGameData", "InfinitiGameData", "MultiGameData"}) {
        for (const DataRow& row : document.Rows(section)) {
            if (row.Int("zombieCount") <= 0) throw row.Error("zombieCount", "must be above 0, or the stage never ends");
            const int group = row.Int("zombieGroupIndex");
            if (!groups.contains(group))
                throw row.Error("zombieGroupIndex", "no ZombieGroupData row has groupIndex " + std::to_string(group) +
                                                        ", so no zombie can come and the stage never ends");
        }
    }
    // GetWeaponData throws for an index that has no row, so the starting and mini-game weapons are
    // checked at load time instead of when they are first looked up.
    auto requireWeapon = [&](const DataRow& settings, std::string_view key) {
        const int index = settings.Int(key);
        if (!weaponDatase.contains(index))
            throw settings.Error(key, "no WeaponData row has index " + std::to_string(index));
    };
    const DataRow init = document.Settings("init");
    requireWeapon(init, "startWeaponIndex_1");
    requireWeapon(init, "startWeaponIndex_2");
    const DataRow mini = document.Settings("MiniGameSettingData");
    requireWeapon(mini, "WeaponIndex_1");
    requireWeapon(mini, "WeaponIndex_2");
}

// Gathers every missing asset instead of throwing. The caller supplies the existence test, so the
// tables can be checked against whatever store it asks. The row number in these errors is the
// record's key, not its place in the array as in the errors from DataRow.
std::vector<GameDataError> GameDataBase::MissingResources(const ResourceExists& exists) const {
    std::vector<GameDataError> missing;
    auto require = [&](std::string_view section, int row, std::string_view key, const std::string& path,
                       std::string_view extension) {
        if (!exists(path, extension))
            missing.emplace_back(std::string(kDataPath), std::string(section), row, std::string(key),
                                 "names " + path + std::string(extension) + ", which is not among the resources");
    };
    // The table is a generic parameter because the three stage tables hold different record types
    // that share the member stagePrefName.
    auto requireStages = [&](std::string_view section, const auto& table) {
        for (const auto& [key, stage] : table)
            require(section, key, "prefab", std::string(kStageLevelFolder) + stage.stagePrefName, ".json");
    };
    requireStages("StageData", stageDatase);
    requireStages("InfinitiGameData", infinitiGameDatase);
    requireStages("MultiGameData", multiGameDatase);
    if (!singleMiniData.stagePrefName.empty())  // a data file may have no mini game
        require("MiniGameData", singleMiniData.index, "prefab", std::string(kStageLevelFolder) + singleMiniData.stagePrefName,
                ".json");
    for (const auto& [key, weapon] : weaponDatase) {
        require("WeaponData", key, "prefab", std::string(kWeaponFolder) + weapon.prefName, ".json");
        // Pairs each column name with a pointer to its text, so one loop covers the three sounds
        // without copying them. "none" is the same mark that SoundManager takes for no sound, so
        // no file is expected for it.
        for (auto [soundKey, sound] : {std::pair{"shotSoundName", &weapon.shotSoundName},
                                       {"slidBackSoundName", &weapon.slidBackSoundName},
                                       {"reloadSoundName", &weapon.reloadSoundName}})
            if (*sound != "none") require("WeaponData", key, soundKey, std::string(kSoundEffectFolder) + *sound, ".wav");
    }
    return missing;
}

// Empties the tables so that a new load meets no duplicate keys, which ends the pointers the
// getters gave out. Single settings, such as prices and the mini-game record, are not reset and
// stay until a load overwrites them.
void GameDataBase::Initialize() {
    stageDatase.clear();
    infinitiGameDatase.clear();
    multiGameDatase.clear();
    zombieGroupDatase.clear();
    weaponDatase.clear();
    weaponDistanceDatase.clear();
    survivorComposeDatase.clear();
    survivorGachaDatase.clear();
    survivorCardDatase.clear();
    survivorCardDatase_Normal.clear();
    survivorCardDatase_Gold.clear();
    survivorCardDatase_Ultra.clear();
    shopDatase.clear();
    packageDatase.clear();
    etcShopDatase.clear();
    multiBossDatase.clear();
    achievementDatase.clear();
    leaderboardDatase.clear();
    dailyRewardItemDatabase.clear();
}

// Gives null beyond the last stage as well as for a negative index, so a caller can ask for the
// stage after the last one. The bound is the row count and therefore expects keys without gaps:
// with ten stages, 9 gives a row and 10 gives null.
const StageData* GameDataBase::GetStageData(int index) const {
    if (index < 0 || index >= static_cast<int>(stageDatase.size())) return nullptr;
    return &RowAt(stageDatase, index, "StageData");
}

int GameDataBase::GetMaxStageGroupIndex() const {
    int maxGroup = 0;
    FindInKeyOrder(stageDatase, "StageData", [&](const StageData& stage) {
        maxGroup = std::max(maxGroup, stage.stageGroup);
        // Never reports a match, so the walk goes through all rows. The result is 0 for an empty
        // table.
        return false;
    });
    return maxGroup;
}

const WeaponData* GameDataBase::GetWeaponData(int index) const {
    // A negative index means no weapon and gives null, but one with no row throws, unlike in
    // GetStageData. The survivor card, gacha, boss and other shop lookups by index follow the same
    // rule.
    return index < 0 ? nullptr : &RowAt(weaponDatase, index, "WeaponData");
}

// Returns copies in key order, which stay valid after the tables are cleared; an unknown group
// gives an empty vector.
std::vector<ZombieGroupData> GameDataBase::GetZombieGroupDatas(int groupIndex) const {
    std::vector<ZombieGroupData> rows;
    FindInKeyOrder(zombieGroupDatase, "ZombieGroupData", [&](const ZombieGroupData& row) {
        if (row.groupIndex == groupIndex) rows.push_back(row);
        // Returning false keeps the walk going after a hit, so that the whole group is gathered.
        return false;
    });
    return rows;
}

const SurvivorCardData* GameDataBase::GetSurvivorCardData(int index) const {
    return index < 0 ? nullptr : &RowAt(survivorCardDatase, index, "SurvivorCardData");
}

const SurvivorGachaData* GameDataBase::GetSurvivorGachaData(int index) const {
    return index < 0 ? nullptr : &RowAt(survivorGachaDatase, index, "SurvivorGachaData");
}

const SurvivorGachaData* GameDataBase::GetSurvivorGachaDataType(SurvivorCardRareType type) const {
    // Size is the end mark of the enumeration, not a rarity, so it gives null without a search.
    if (type == SurvivorCardRareType::Size) return nullptr;
    return FindInKeyOrder(survivorGachaDatase, "SurvivorGachaData",
                          [type](const SurvivorGachaData& row) { return row.rareType == type; });
}

// Takes the first row whose limit reaches the given number, so the limits have to rise with the
// key. With limits 5, 25 and 100, a 5 gives row 0, a 6 gives row 1, a 26 gives row 2, and 101
// gives null.
const SurvivorGachaData* GameDataBase::GetSurvivorGachaDataPer(int per) const {
    return FindInKeyOrder(survivorGachaDatase, "SurvivorGachaData",
                          [per](const SurvivorGachaData& row) { return row.per >= per; });
}

// Returns a reference because there is no null case: a type without a row throws.
const SurvivorComposeData& GameDataBase::GetSurvivorComposeData(SurvivorComposeDataType type) const {
    return RowAt(survivorComposeDatase, engine::ToInt(type), "SurvivorComposeData");
}

// Tries the rows one by one and gives null for an unknown id; GetPackageDataByItemID does the same
// on its own table.
const ShopData* GameDataBase::GetShopDataByItemID(std::string_view itemId) const {
    return FindInKeyOrder(shopDatase, "ShopData", [itemId](const ShopData& row) { return row.itemId == itemId; });
}

const PackageData* GameDataBase::GetPackageDataByItemID(std::string_view itemId) const {
    return FindInKeyOrder(packageDatase, "PackageData",
                          [itemId](const PackageData& row) { return row.itemId == itemId; });
}

const MultiBossData* GameDataBase::GetMultiBossData(int index) const {
    return index < 0 ? nullptr : &RowAt(multiBossDatase, index, "MultiBossData");
}

const EtcShopData* GameDataBase::GetEtcShopData(int index) const {
    return index < 0 ? nullptr : &RowAt(etcShopDatase, index, "EtcShopData");
}

// Scales the gun's damage by a percentage chosen from how far the target is within the weapon's
// range. With maxDistance 200 and shortDistancePer 30, a distance of 50 is 25 percent and counts
// as short; a gunDamage of 45 at 90 percent gives 40.5, which rounds to 40. The result is never
// below 1, so a gunDamage of 3 at 10 percent still does 1.
float GameDataBase::GetWeaponDistanceDamage(const WeaponData& weaponData, float distance) const {
    // A percentage that is not a number (0 / 0) or infinite fails both tests and counts as long.
    const float distancePer = (distance * 100.0f) / static_cast<float>(weaponData.maxDistance);
    // The weapon's distanceGroup is the key here; a group without a row throws.
    const WeaponDistanceData& band = RowAt(weaponDistanceDatase, weaponData.distanceGroup, "WeaponDistanceData");
    int bandPer = band.longDamagePer;
    // Both limits are inclusive and the short one is tested first, so a distance exactly on the
    // short limit gets the short percentage.
    if (distancePer <= static_cast<float>(weaponData.shortDistancePer)) bandPer = band.shortDamagePer;
    else if (distancePer <= static_cast<float>(weaponData.mediumDistancePer)) bandPer = band.mediumDamagePer;
    const float rawDamage = weaponData.gunDamage * static_cast<float>(bandPer) / 100.0f;
    // Halves go to the even neighbour (the default rounding mode).
    return std::max(std::nearbyint(rawDamage), 1.0f);
}

}  // namespace game
