// The Weapon tab: the two equip slots, the list of every weapon (equipped first, then owned, then
// the rest), the turning 3D preview of the selected weapon with its four ten-segment gauges and
// magazine size, and one action: buy it (gold or dia), equip it into the chosen slot, or the
// bundle-only notice. The lobby opens it with Init and hides it with OnClose; the battle reads
// the equipped pair from the profile's currentWeapons.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/data/weapon_data.h"
#include "foundation/profile/user_info.h"

namespace game {

class WeaponViewItemContainer;

class WeaponViewContainer : public engine::Behaviour {
public:
    static constexpr const char* kItemTemplate = "Prefabs/UI/WeaponViewItemContainer";
    static constexpr const char* kModelFolder = "Prefabs/Weapon/";
    static constexpr const char* kStandState = "Rifle_ModelPointsAnimation";
    static constexpr int kGaugeSegments = 10;

    std::vector<engine::Ptr<engine::GameObject>> currentWeapons;  // "Weapon_1", "Weapon_2"
    std::vector<engine::Ptr<engine::GameObject>> currentWeaponSlotNumberLabel;
    std::vector<engine::Ptr<engine::UILabel>> currentWeaponNameLabel;
    std::vector<engine::Ptr<engine::UISprite>> currentWeaponIcon;
    std::vector<engine::Ptr<engine::GameObject>> currentWeaponSelectBG;
    engine::Ptr<engine::UIScrollView> scrollView;
    engine::Ptr<engine::UIGrid> grid;
    engine::Ptr<engine::UILabel> modelViewContainerNameLabel;
    engine::Ptr<engine::Animator> modelViewPoint;
    engine::Ptr<engine::GameObject> nowModelInView;
    std::vector<engine::Ptr<engine::UISprite>> weaponDamageGage;
    std::vector<engine::Ptr<engine::UISprite>> weaponFireRateGage;
    std::vector<engine::Ptr<engine::UISprite>> weaponAccuracyGage;
    std::vector<engine::Ptr<engine::UISprite>> weaponDistanceGage;
    engine::Ptr<engine::UILabel> weaponClipSizeLabel;
    engine::Ptr<engine::UISprite> weaponAbilityGameOnColor;
    engine::Ptr<engine::UISprite> weaponAbilityGameOffColor;
    engine::Ptr<engine::UIButton> equipWeaponButton;
    engine::Ptr<engine::UIButton> buyWeaponButton;
    engine::Ptr<engine::UILabel> packageItemLabel;
    std::array<std::optional<WeaponData>, UserInfo::kWeaponSlots> userCurrentWeapon;
    std::optional<WeaponData> selectWeapon;
    std::vector<engine::Ptr<WeaponViewItemContainer>> weaponViewItemContainers;
    int selectCurrentWeaponSlotNo = 0;
    int buyItemGold = 0;
    int buyItemCash = 0;

    void Init();
    void OnClose();
    void SetWeaponList();
    void OnClickCurrentWeaponSlot(engine::GameObject* weaponSlot);
    // Null (an empty slot 0 at opening) previews nothing.
    void OnClickItem(const WeaponData* weaponData);
    void SetModelView(const WeaponData* weaponData);
    void SetWeaponAbility(const WeaponData& weaponData);
    void OnEquipWeaponButton();
    // Tests the balances, then asks to confirm; a shortage offers the currency-pack shop.
    void OnBuyWeaponButton();
    // The buy dialog's confirm.
    void BuyWeapon();

    static void Describe(engine::TypeInfo<WeaponViewContainer>& t);

private:
    bool IsEquipped(int weaponIndex) const;
    bool IsOwned(int weaponIndex) const;
    // Both prices of the selected weapon against the balances, gold first; a shortage shows the
    // prompt and answers false.
    bool CanPaySelected();
    void ShowBuyButton(const WeaponData& weaponData);
    void ShowGauge(const std::vector<engine::Ptr<engine::UISprite>>& gauge, int litSegments) const;
};

}  // namespace game
