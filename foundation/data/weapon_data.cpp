/*
 * Builds weapons and their damage bands from table rows. A weapon is filled in two passes: the
 * shared shop part first, then the weapon's own fields, several of which read the same columns
 * again. The accessor chosen for a column decides its unit, so it has to match how the table
 * stores that column.
 */
#include "foundation/data/weapon_data.h"

#include "foundation/data/data_row.h"

namespace game {

// Fills only the ItemData part. WeaponData declares its own index, name, gold and dia, which hide
// these, so a weapon's own copies stay at their defaults until FromRow sets them.
void ItemData::ReadItemFields(const DataRow& row) {
    ItemData::index = row.Int("index");
    ItemData::name = row.Text("name");
    ItemData::prefName = row.Text("prefab");
    ItemData::gold = row.Int("gold");
    ItemData::dia = row.Int("dia");
    limitLevel = row.Int("limitlevel");
}

WeaponData WeaponData::FromRow(const DataRow& row) {
    WeaponData d;
    // Without this call, code that reads a weapon through an ItemData reference would see zeros
    // and empty strings, since the assignments below reach only the weapon's own copies.
    d.ReadItemFields(row);
    d.index = row.Int("index");
    d.name = row.Text("name");
    d.prefab = row.Text("prefab");
    d.type = row.Member<GunType>("type");
    d.distanceGroup = row.Int("distanceGroup");
    d.gold = row.Int("gold");
    d.dia = row.Int("dia");
    d.limitlevel = row.Int("limitlevel");
    d.maxDistance = row.Int("maxDistance");
    d.shortDistancePer = row.Int("shortDistancePer");
    d.mediumDistancePer = row.Int("mediumDistancePer");
    d.longDistancePer = row.Int("longDistancePer");
    // The table holds this as a whole number of hundredths: a cell of 250 gives 2.5. Reading it
    // with Number instead would make the value a hundred times too large.
    d.gunDamage = row.Hundredths("gunDamage");
    d.bulletCount = row.Int("bulletCount");
    d.shotGunFireBullet = row.Int("shotGunFireBullet");
    d.fireSpeed = row.Hundredths("fireSpeed");
    d.reloadSpeed = row.Hundredths("reloadSpeed");
    d.reloadAnimSpeed = row.Hundredths("reloadAnimSpeed");
    d.slidBackWaitTime = row.Hundredths("slidBackWaitTime");
    d.bounceValueX = row.Hundredths("bounceValueX");
    d.bounceValueY = row.Hundredths("bounceValueY");
    d.aimDefaultSize = row.Hundredths("aimDefaultSize");
    d.bounceAimValue = row.Hundredths("bounceAimValue");
    d.bounceAimReturnTimeValue = row.Hundredths("bounceAimReturnTimeValue");
    d.shotSoundName = row.Text("shotSoundName");
    d.slidBackSoundName = row.Text("slidBackSoundName");
    d.reloadSoundName = row.Text("reloadSoundName");
    d.damageDisplayGage = row.Int("damage_Gage");
    d.fireRateDisplayGage = row.Int("firerate_Gage");
    d.accuracyDisplayGage = row.Int("accuracy_Gage");
    d.distanceDisplayGage = row.Int("distance_Gage");
    d.isPackage = row.Flag("isPackage");
    d.modelPositionX = row.Number("modelPositionX");
    d.modelPositionY = row.Number("modelPositionY");
    d.modelPositionZ = row.Number("modelPositionZ");
    d.modelRotationX = row.Number("modelRotationX");
    d.modelRotationY = row.Number("modelRotationY");
    d.modelRotationZ = row.Number("modelRotationZ");
    d.modelScaleX = row.Number("modelScaleX");
    d.modelScaleY = row.Number("modelScaleY");
    d.modelScaleZ = row.Number("modelScaleZ");
    d.unLockStageIndex = row.Int("unLockStageIndex");
    // Stored unscaled, unlike the reload times above, so it is read with Number.
    d.disableReloadTime = row.Number("disableReloadTime");
    d.disableReloadCount = row.Int("disableReloadCount");
    return d;
}

WeaponDistanceData WeaponDistanceData::FromRow(const DataRow& row) {
    WeaponDistanceData d;
    d.index = row.Int("index");
    d.shortDamagePer = row.Int("shortDamagePer");
    d.mediumDamagePer = row.Int("mediumDamagePer");
    d.longDamagePer = row.Int("longDamagePer");
    return d;
}

}  // namespace game
