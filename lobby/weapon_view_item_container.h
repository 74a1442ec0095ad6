// One weapon's row in the Weapon tab's list: its thumbnail and name, the slot it is equipped in
// or its owned mark, and a lock cover for a weapon the progress has not reached or that only a
// bundle sells. A click hands the row's weapon to the tab.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/data/weapon_data.h"

namespace game {

class WeaponViewItemContainer : public engine::Behaviour {
public:
    WeaponData weaponData;
    engine::Ptr<engine::UILabel> weaponNameLabel;
    engine::Ptr<engine::UISprite> weaponIcon;
    engine::Ptr<engine::GameObject> weaponSelectBG;
    engine::Ptr<engine::GameObject> lockObject;
    engine::Ptr<engine::UILabel> weaponSlotLabel;
    engine::Ptr<engine::UILabel> weaponOwnedLabel;
    engine::Ptr<engine::UILabel> unLockStageLabel;
    engine::Ptr<engine::UILabel> unLockPackageLabel;
    std::function<void(const WeaponData&)> clickCallback;

    void SetItem(const WeaponData& data, std::function<void(const WeaponData&)> callback);
    // The slot mark of an equipped weapon, else the owned mark.
    void SetEquipItem();
    void OnClickItem();
    void SelectItem();
    void NonSelectItem();

    static void Describe(engine::TypeInfo<WeaponViewItemContainer>& t);
};

}  // namespace game
