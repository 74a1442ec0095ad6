// Weapon rows and the damage bands they point at.
#pragma once

#include <string>

#include "foundation/data/game_enums.h"

namespace game {

class DataRow;

// The shop fields common to purchasable items; only weapons use it.
struct ItemData {
    int index = 0;
    std::string prefName;
    std::string name;
    int gold = 0;
    int dia = 0;
    int limitLevel = 0;

    void ReadItemFields(const DataRow& row);
};

// The row declares index, name, prefab, gold, dia and limitlevel again beside the ItemData part;
// both sets hold the same values.
struct WeaponData : ItemData {
    int index = 0;
    std::string name;
    std::string prefab;  // model template under "Prefabs/Weapon/" and icon stem ("<prefab>Thum")
    GunType type = GunType::Sniper;
    int distanceGroup = 0;  // key into the damage bands
    int gold = 0;
    int dia = 0;
    int limitlevel = 0;
    int maxDistance = 0;
    int shortDistancePer = 0;  // band limits in percent of maxDistance
    int mediumDistancePer = 0;
    int longDistancePer = 0;
    float gunDamage = 0;
    int bulletCount = 0;
    int shotGunFireBullet = 0;
    float fireSpeed = 0;  // seconds; the file stores hundredths for every float up to bounceAimReturnTimeValue
    float reloadSpeed = 0;
    float reloadAnimSpeed = 0;
    float slidBackWaitTime = 0;
    float bounceValueX = 0;
    float bounceValueY = 0;
    float aimDefaultSize = 0;
    float bounceAimValue = 0;
    float bounceAimReturnTimeValue = 0;
    std::string shotSoundName;
    std::string slidBackSoundName;
    std::string reloadSoundName;
    int damageDisplayGage = 0;
    int fireRateDisplayGage = 0;
    int accuracyDisplayGage = 0;
    int distanceDisplayGage = 0;
    bool isPackage = false;  // sold only in a bundle
    float modelPositionX = 0;
    float modelPositionY = 0;
    float modelPositionZ = 0;
    float modelRotationX = 0;
    float modelRotationY = 0;
    float modelRotationZ = 0;
    float modelScaleX = 0;
    float modelScaleY = 0;
    float modelScaleZ = 0;
    int unLockStageIndex = 0;
    float disableReloadTime = 0;  // holstered refill: seconds between refills
    int disableReloadCount = 0;   // and bullets per refill

    static WeaponData FromRow(const DataRow& row);
};

struct WeaponDistanceData {
    int index = 0;
    int shortDamagePer = 0;
    int mediumDamagePer = 0;
    int longDamagePer = 0;

    static WeaponDistanceData FromRow(const DataRow& row);
};

}  // namespace game
