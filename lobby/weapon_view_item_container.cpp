/*
 * Fills one row of the weapon list and keeps its marks in step with the player's profile. SetItem
 * stores a copy of the weapon and the click callback, sets the lock cover from stage progress and
 * bundle status, then calls SetEquipItem, which may take the cover off again. Common::mainUserInfo
 * is dereferenced without a check, so it must be set before either runs.
 */
#include "lobby/weapon_view_item_container.h"

#include <string>

#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "lobby/lobby_ui.h"

namespace game {

void WeaponViewItemContainer::SetItem(const WeaponData& data, std::function<void(const WeaponData&)> callback) {
    weaponData = data;
    clickCallback = std::move(callback);
    if (weaponNameLabel) weaponNameLabel->SetText(weaponData.name);
    if (weaponIcon) weaponIcon->SetSpriteName(weaponData.prefName + "Thum");

    const bool progressLocked = Common::mainUserInfo->currentStageIndex < weaponData.unLockStageIndex;
    // With currentStageIndex 3 and unLockStageIndex 5 the weapon is covered and the label ends in
    // 5; at 5 the stage no longer locks it.
    SetShown(lockObject.get(), progressLocked || weaponData.isPackage);
    if (progressLocked) {
        SetShown(unLockStageLabel.get(), true);
        if (unLockStageLabel)
            unLockStageLabel->SetText(StringDatabase::GetString("UI_Stage") + " " + std::to_string(weaponData.unLockStageIndex));
        SetShown(unLockPackageLabel.get(), false);
    }
    // Runs after the stage case so that the bundle notice replaces the stage number when both
    // apply.
    if (weaponData.isPackage) {
        SetShown(unLockStageLabel.get(), false);
        SetShown(unLockPackageLabel.get(), true);
    }
    // Must follow the lock code above: it hides the cover of an equipped weapon or an owned bundle
    // weapon, which would otherwise be shown again.
    SetEquipItem();
    NonSelectItem();
}

// Looks for the weapon in the equip slots first and stops at the first match, so an equipped
// weapon shows its slot and not the owned mark.
void WeaponViewItemContainer::SetEquipItem() {
    const UserInfo& user = *Common::mainUserInfo;
    for (int slot = 0; slot < UserInfo::kWeaponSlots; ++slot) {
        if (user.currentWeapons[slot] != weaponData.index) continue;
        SetShown(weaponSlotLabel.get(), true);
        // Slots count from 0 in the profile and from 1 on screen: slot 0 reads "SLOT 1".
        if (weaponSlotLabel) weaponSlotLabel->SetText("SLOT " + std::to_string(slot + 1));
        SetShown(weaponOwnedLabel.get(), false);
        SetShown(lockObject.get(), false);
        return;
    }
    SetShown(weaponSlotLabel.get(), false);
    const bool owned = user.weapon[weaponData.index] == 1;
    SetShown(weaponOwnedLabel.get(), owned);
    // A bundle weapon once bought no longer needs the bundle's cover.
    if (owned && weaponData.isPackage) SetShown(lockObject.get(), false);
}

// The highlight comes after the callback, so it stays on even if the callback clears the highlight
// of the rows.
void WeaponViewItemContainer::OnClickItem() {
    if (clickCallback) clickCallback(weaponData);
    SelectItem();
}

void WeaponViewItemContainer::SelectItem() { SetShown(weaponSelectBG.get(), true); }

void WeaponViewItemContainer::NonSelectItem() { SetShown(weaponSelectBG.get(), false); }

void WeaponViewItemContainer::Describe(engine::TypeInfo<WeaponViewItemContainer>& t) {
    t.Field("weaponNameLabel", &WeaponViewItemContainer::weaponNameLabel)
        .Field("weaponIcon", &WeaponViewItemContainer::weaponIcon)
        .Field("weaponSelectBG", &WeaponViewItemContainer::weaponSelectBG)
        .Field("lockObject", &WeaponViewItemContainer::lockObject)
        .Field("weaponSlotLabel", &WeaponViewItemContainer::weaponSlotLabel)
        .Field("weaponOwnedLabel", &WeaponViewItemContainer::weaponOwnedLabel)
        .Field("unLockStageLabel", &WeaponViewItemContainer::unLockStageLabel)
        .Field("unLockPackageLabel", &WeaponViewItemContainer::unLockPackageLabel)
        .Method("OnClickItem", &WeaponViewItemContainer::OnClickItem);
}

}  // namespace game
