// The smallest game-data document the loader accepts: one row or a few per table, so a test can
// change the one thing it is about.
#pragma once

#include <nlohmann/json.hpp>

namespace game::testing {

// Parses the text anew on each call, so a caller gets a document of its own and can change or
// erase a field without affecting other tests. Rows point at each other by number, and a change
// has to keep both ends together: the stage's zombieGroupIndex 0 stands for the ZombieGroupData
// rows with groupIndex 0, of which there are two. In the tables with an index, the rows count up
// from 0 without gaps. A few numbers are written as strings, such as startSurvivorIndex "0" and
// the long shot time "9.5", so the loader has to take both forms.
inline nlohmann::json MinimalGameData() {
    return nlohmann::json::parse(R"({
  "languageData": [{"StrKey": "UI_Gold", "English": "Gold", "Korean": "골드"}],
  "init": {
    "googleStoreID": "com.test.game", "googleStoreUrl": "https://store.test.invalid/game",
    "crossPromotionURL_AOS": "https://promo.test.invalid/list?lang=", "moreGameMainURL": "https://test.invalid/main",
    "timePerRewardVideo": 30, "rewardVideoPrice": 5, "rewardVideoFailPrice": 1, "interstitialAdGameCount": 3,
    "moreGameURL": "https://test.invalid/list",
    "admob_Android_Banner_Adx": "a1", "admob_Android_Interstitial_Adx": "a2", "admob_Android_Reward_Adx": "a3",
    "admob_IOS_Banner_Adx": "a4", "admob_IOS_Interstitial_Adx": "a5", "admob_IOS_Reward_Adx": "a6",
    "admob_Android_Banner": "a7", "admob_Android_Interstitial": "a8", "admob_Android_Reward": "a9",
    "admob_IOS_Banner": "a10", "admob_IOS_Interstitial": "a11", "admob_IOS_Reward": "a12",
    "quorvexGameID": 77, "quorvexGameID_URL": "https://test.invalid/reward", "showReviewPopupStageClearIndex": 2,
    "startWeaponIndex_1": 1, "startWeaponIndex_2": 0, "startSurvivorIndex": "0",
    "MiniModeUnLockStageIndex": 1, "InfinitiModeUnLockStageIndex": 1, "MultiUnLockStageIndex": 1,
    "WeaponMenuUnLockStageIndex": 1, "SurvivorMenuUnLockStageIndex": 1, "ShopMenuUnLockStageIndex": 1
  },
  "StageData": [
    {"index": 0, "stageGroup": 0, "name": "1-1", "prefab": "Stage_A", "mapname": "MapA", "fail_reward_gold": 10,
     "reward_gold0": 100, "reward_gold1": 150, "reward_gold2": 200, "score0": 100, "score1": 200, "score2": 300,
     "zombieCount": 10, "zombieCreateDelayTimeMin": 1, "zombieCreateDelayTimeMax": 3, "zombieGroupIndex": 0,
     "stagePointLevel": 1, "stagePointScale": 1, "stagePointPoz_X": -100, "stagePointPoz_Y": 20.5,
     "bonus_gold": 0, "bonus_cash": 0, "bonus_tnt": 1}
  ],
  "MiniGameData": [
    {"index": 0, "name": "Mini", "prefab": "Mini_A", "mapname": "MapA", "zombieCount": 50,
     "zombieCreateDelayTimeMin": 1, "zombieCreateDelayTimeMax": 1, "zombieGroupIndex": 0}
  ],
  "MiniGameSettingData": {"WeaponIndex_1": 1, "WeaponIndex_2": 0, "GameTime": 90},
  "InfinitiGameData": [
    {"index": 0, "name": "Wave 1", "prefab": "Infiniti_A", "mapname": "MapA", "zombieCount": 10,
     "zombieCreateDelayTimeMin": 2, "zombieCreateDelayTimeMax": 3, "zombieGroupIndex": 0}
  ],
  "MultiGameData": [
    {"index": 0, "name": "Versus 1", "prefab": "Multi_A", "mapname": "MapA", "zombieCount": 6,
     "zombieCreateDelayTimeMin": 3, "zombieCreateDelayTimeMax": 5, "zombieGroupIndex": 0}
  ],
  "BonusZombie": {"stageBonusGold": 100, "stageBonusInfinitiMagazineTime": 8.5, "stageBonusHP": 20},
  "ZombieGroupData": [
    {"index": 0, "groupIndex": 0, "type": "Zombie_Speed", "prefab": "Zombie_Speed", "dieSoundName": "die_speed", "probability": 20},
    {"index": 1, "groupIndex": 0, "type": "Zombie_Normal", "prefab": "Zombie_Normal", "dieSoundName": "die", "probability": 100},
    {"index": 2, "groupIndex": 1, "type": "Zombie_Fat", "prefab": "Zombie_Fat", "dieSoundName": "die_fat", "probability": 100}
  ],
  "MultiAIDamageData": {"ShotDelayTime": 0.6, "ARMinDamage": 10, "ARMaxDamage": 20, "SRMinDamage": 50, "SRMaxDamage": 90},
  "WeaponData": [
    {"index": 0, "name": "Pistol", "prefab": "PistolA", "type": "Pistol", "distanceGroup": 0, "gold": 0, "dia": 0,
     "limitlevel": 0, "maxDistance": 100, "shortDistancePer": 30, "mediumDistancePer": 70, "longDistancePer": 100,
     "gunDamage": 2550, "bulletCount": 8, "shotGunFireBullet": 0, "fireSpeed": 15, "reloadSpeed": 120,
     "reloadAnimSpeed": 100, "slidBackWaitTime": 0, "bounceValueX": 40, "bounceValueY": 150, "aimDefaultSize": 110,
     "bounceAimValue": 25, "bounceAimReturnTimeValue": 3, "shotSoundName": "gun_a_shoot", "slidBackSoundName": "none",
     "reloadSoundName": "gun_a_reload", "damage_Gage": 3, "firerate_Gage": 4, "accuracy_Gage": 7, "distance_Gage": 3,
     "isPackage": 0, "modelPositionX": 0, "modelPositionY": -0.05, "modelPositionZ": 0, "modelRotationX": 0,
     "modelRotationY": -90, "modelRotationZ": 0, "modelScaleX": 1.5, "modelScaleY": 1.5, "modelScaleZ": 1.5,
     "unLockStageIndex": 0, "disableReloadTime": 1.0, "disableReloadCount": 2},
    {"index": 1, "name": "Rifle", "prefab": "RifleA", "type": "Assault", "distanceGroup": 0, "gold": 500, "dia": 0,
     "limitlevel": 0, "maxDistance": 150, "shortDistancePer": 30, "mediumDistancePer": 70, "longDistancePer": 100,
     "gunDamage": 2500, "bulletCount": 30, "shotGunFireBullet": 0, "fireSpeed": 10, "reloadSpeed": 200,
     "reloadAnimSpeed": 100, "slidBackWaitTime": 0, "bounceValueX": 60, "bounceValueY": 110, "aimDefaultSize": 120,
     "bounceAimValue": 12, "bounceAimReturnTimeValue": 2, "shotSoundName": "gun_b_shoot", "slidBackSoundName": "none",
     "reloadSoundName": "gun_b_reload", "damage_Gage": 4, "firerate_Gage": 7, "accuracy_Gage": 5, "distance_Gage": 6,
     "isPackage": 0, "modelPositionX": 0, "modelPositionY": 0, "modelPositionZ": 0, "modelRotationX": 0,
     "modelRotationY": -90, "modelRotationZ": 0, "modelScaleX": 1, "modelScaleY": 1, "modelScaleZ": 1,
     "unLockStageIndex": 0, "disableReloadTime": 1.5, "disableReloadCount": 5}
  ],
  "WeaponDistanceData": [{"index": 0, "shortDamagePer": 100, "mediumDamagePer": 50, "longDamagePer": 30}],
  "ShopData": [
    {"index": 0, "type": "_Dia", "value": 1200, "bonus": 15, "price": 999, "localPrice": "PRICE_A", "show": 1, "item_id": "dia.1200"},
    {"index": 1, "type": "_Gold", "value": 99, "bonus": 10, "price": 20, "localPrice": "", "show": 2, "item_id": ""}
  ],
  "PackageData": [
    {"index": 0, "goldvalue": 1000, "cashvalue": 10, "weaponvalue": 1, "survivorvalue": 0, "tntvalue": 2, "price": 199,
     "localPrice": "PRICE_A", "show": 1, "item_id": "pack.0", "purchasePossibleCount": 1, "isNonConsume": 2}
  ],
  "EtcShopData": [
    {"index": 0, "type": "SurvivarGacha", "gold": 0, "dia": 30, "count": 1},
    {"index": 1, "type": "BuyTNT", "gold": 1000, "dia": 0, "count": 1}
  ],
  "InGameTNTPriceData": {"inGameTNTBuyPrice": 500, "inGameTNTBuyUpPrice": 250},
  "SurvivorCardDamageData": {"damageShort": 60, "damageLong": 100},
  "SurvivorCardShotDefaultTime": {"short": 6, "long": "9.5"},
  "SurvivorComposePriceData": {"composePrice": 2000},
  "SurvivorComposeData": [
    {"index": 0, "type": "Normal_Normal", "normalPer": 85, "goldPer": 25, "ultraPer": 3}
  ],
  "SurvivorGachaData": [
    {"index": 0, "type": "NORMAL", "per": 70},
    {"index": 1, "type": "GOLD", "per": 95},
    {"index": 2, "type": "ULTRA", "per": 100}
  ],
  "SurvivorCardData": [
    {"index": 0, "name": "Survivor_A", "rareType": "NORMAL", "shortPer": 2, "shotMinusTimeShort": 0.1, "longPer": 1,
     "shotMinusTimeLong": 0.2, "rewardPer": 1, "isPackage": 0},
    {"index": 1, "name": "Survivor_B", "rareType": "ULTRA", "shortPer": 9, "shotMinusTimeShort": 0.5, "longPer": 9,
     "shotMinusTimeLong": 0.6, "rewardPer": 8, "isPackage": 0},
    {"index": 2, "name": "Survivor_C", "rareType": "NORMAL", "shortPer": 3, "shotMinusTimeShort": 0.1, "longPer": 2,
     "shotMinusTimeLong": 0.2, "rewardPer": 2, "isPackage": 0}
  ],
  "MultiBossData": [{"index": 0, "HP": 12000, "ClearTime": 120, "DefenseIdleTime": 3, "DefenseDelayTime": 6}],
  "AchievementData": [
    {"index": 0, "name": "ACH_A", "type": "StageClear", "socialId": "s", "iosCode": "i", "aosCode": "a", "completeValue": 1}
  ],
  "LeaderboardData": [{"index": 0, "name": "lb_a", "iosCode": "i", "aosCode": "a"}],
  "DailyMissionData": [{"itemType": "Mark_Gold", "value": 500}, {"itemType": "Mark_Dia", "value": 20}]
})");
}

}  // namespace game::testing
