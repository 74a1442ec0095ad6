/*
 * Runs the weapon page: two equip slots, a list of the weapons in the game, and a preview with
 * gauges and one possible action for the selected weapon. Init fills the slots and rows, and a row
 * click reaches OnClickItem, which sets the selection that equipping and buying then use. Both of
 * these change the profile first, then call SetWeaponList and OnClickItem in that order, because
 * the rebuilt rows carry no highlight until the selection is applied again. The chosen slot is
 * separate state and decides only where the next weapon is equipped.
 */
#include "lobby/weapon_view_container.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/debug.h"
#include "foundation/util/ui_helper.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/shortage_prompt.h"
#include "lobby/weapon_view_item_container.h"

namespace game {

namespace {

// The buy button's face by the currency it asks for.
constexpr engine::Color kGoldPriceBackground = LobbyStyle::Hex(0xaed400ff);
constexpr engine::Color kDiaPriceBackground = LobbyStyle::Hex(0xff49cdff);

// The profile must be loaded before any method here runs, as the pointer is not tested.
UserInfo& Profile() { return *Common::mainUserInfo; }

// A negative index stands for an empty slot and gives nullopt, as does an index without a table
// row. The row is returned as a copy, so holders do not depend on the table.
std::optional<WeaponData> RowOf(int weaponIndex) {
    const WeaponData* row = weaponIndex < 0 ? nullptr : GameDataBase::GetInstance().GetWeaponData(weaponIndex);
    return row ? std::optional<WeaponData>(*row) : std::nullopt;
}

template <class T>
T* At(const std::vector<engine::Ptr<T>>& list, size_t i) {
    // An index past the end reads as null, the same as an unset entry, so a scene that wires fewer
    // labels or gauge segments than expected just shows fewer.
    return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening, the slots and the list

void WeaponViewContainer::Init() {
    // SetWeaponList has to come first: it fills userCurrentWeapon, which the last line reads to
    // select the weapon of the first slot. If that slot is empty, null is passed and no weapon is
    // selected.
    SetShown(&gameObject(), true);
    SetWeaponList();
    OnClickCurrentWeaponSlot(At(currentWeapons, 0));
    OnClickItem(userCurrentWeapon[0] ? &*userCurrentWeapon[0] : nullptr);
}

void WeaponViewContainer::OnClose() {
    SetShown(&gameObject(), false);
    // The row objects are taken out of the grid and the pointers to them dropped together, so
    // nothing here refers to a removed row. Init builds them again.
    if (grid) UIHelper::RemoveAllObjectFromGrid(*grid);
    weaponViewItemContainers.clear();
}

// Equipped weapons come first in slot order, then the other owned ones, then those not owned, the
// last two by index. With six weapons, slots holding 4 and 1, and 0, 1, 4 and 5 owned, the order
// is 4, 1, 0, 5, 2, 3.
void WeaponViewContainer::SetWeaponList() {
    const UserInfo& user = Profile();
    std::vector<int> order;
    for (int slot = 0; slot < UserInfo::kWeaponSlots; ++slot) {
        userCurrentWeapon[slot] = RowOf(user.currentWeapons[slot]);
        const std::optional<WeaponData>& row = userCurrentWeapon[slot];
        SetShown(At(currentWeaponSlotNumberLabel, slot), !row);
        SetShown(At(currentWeaponNameLabel, slot), row.has_value());
        SetShown(At(currentWeaponIcon, slot), row.has_value());
        // An empty slot shows its number in place of name and icon, and adds nothing to the list.
        if (!row) continue;
        if (engine::UILabel* name = At(currentWeaponNameLabel, slot)) name->SetText(row->name);
        if (engine::UISprite* icon = At(currentWeaponIcon, slot)) icon->SetSpriteName(row->prefName + "Thum");
        order.push_back(row->index);
    }
    const int weaponCount = static_cast<int>(GameDataBase::GetInstance().weaponDatase.size());
    // Equipped weapons are skipped in both loops because the slot loop has already added them.
    for (int i = 0; i < weaponCount; ++i)
        if (!IsEquipped(i) && user.weapon[i] != 0) order.push_back(i);
    // Counts are 0 or 1, so this lists every weapon not listed above exactly once.
    for (int i = 0; i < weaponCount; ++i)
        if (!IsEquipped(i) && user.weapon[i] != 1) order.push_back(i);

    // Cleared before the fill, since the callback below appends to it; otherwise OnClickItem would
    // go on addressing rows of the former list.
    weaponViewItemContainers.clear();
    if (!grid) return;
    // Each row keeps its callback for later clicks, so the callback holds this pointer and tests
    // it on each click instead of capturing a bare this.
    const engine::Ptr<WeaponViewContainer> self = this;
    FillRows(*grid, Common::ResourceLoad<engine::GameObject>(kItemTemplate), order, [&](engine::GameObject& row, int key) {
        auto* item = row.GetComponent<WeaponViewItemContainer>();
        const std::optional<WeaponData> weapon = RowOf(key);
        if (!item || !weapon) return;
        item->SetItem(*weapon, [self](const WeaponData& clicked) {
            if (self) self->OnClickItem(&clicked);
        });
        weaponViewItemContainers.push_back(item);
    });
    if (scrollView) scrollView->ResetPosition();
    grid->Reposition();
}

// The slot is recognised by its object name, so renaming Weapon_1 or Weapon_2 in the scene makes
// its clicks do nothing. The click changes only the target for equipping; the selected weapon and
// its preview stay.
void WeaponViewContainer::OnClickCurrentWeaponSlot(engine::GameObject* weaponSlot) {
    if (!weaponSlot) return;
    int chosen = -1;
    if (weaponSlot->name() == "Weapon_1") chosen = 0;
    else if (weaponSlot->name() == "Weapon_2") chosen = 1;
    else return;
    SetShown(At(currentWeaponSelectBG, 0), chosen == 0);
    SetShown(At(currentWeaponSelectBG, 1), chosen == 1);
    selectCurrentWeaponSlotNo = chosen;
}

// ---------------------------------------------------------------------------------------------
// The selected weapon: preview, gauges and its one action

void WeaponViewContainer::OnClickItem(const WeaponData* weaponData) {
    // A copy first: the argument may be the selection itself.
    const std::optional<WeaponData> chosen = weaponData ? std::optional<WeaponData>(*weaponData) : std::nullopt;
    selectWeapon = chosen;
    SetModelView(weaponData);
    if (chosen) SetWeaponAbility(*chosen);
    // Hidden for each selection up front, because only ShowBuyButton turns it on again and most
    // paths below never get there.
    SetShown(packageItemLabel.get(), false);
    for (const engine::Ptr<WeaponViewItemContainer>& row : weaponViewItemContainers) {
        if (!row) continue;
        if (chosen && row->weaponData.index == chosen->index) row->SelectItem();
        else row->NonSelectItem();
    }

    // A locked weapon can be looked at but offers no action, whether owned or not. With an unlock
    // stage of 5, a player at stage 4 sees no button and one at stage 5 does.
    if (!chosen || Profile().currentStageIndex < chosen->unLockStageIndex) {
        SetShown(buyWeaponButton.get(), false);
        SetShown(equipWeaponButton.get(), false);
        return;
    }
    if (!IsOwned(chosen->index)) {
        SetShown(equipWeaponButton.get(), false);
        ShowBuyButton(*chosen);
        return;
    }
    SetShown(buyWeaponButton.get(), false);
    // An owned weapon that is already equipped leaves both buttons hidden, as there is nothing
    // more to do with it.
    SetShown(equipWeaponButton.get(), !IsEquipped(chosen->index));
}

// A package weapon never shows a price, even if its row has one; it shows the package label
// instead. If a normal weapon yields no price, neither the button nor the label appears.
void WeaponViewContainer::ShowBuyButton(const WeaponData& weaponData) {
    const std::optional<LobbyPrice> price =
        weaponData.isPackage ? std::nullopt : LobbyPrice::Of(weaponData.gold, weaponData.dia);
    SetShown(buyWeaponButton.get(), price.has_value());
    SetShown(packageItemLabel.get(), !price && weaponData.isPackage);
    if (!price || !buyWeaponButton) return;
    engine::GameObject& button = buyWeaponButton->gameObject();
    engine::GameObject* icon = Child(button, "Icon");
    // The label and icon are looked up separately, so the price text is still set when the button
    // has no icon.
    if (engine::UILabel* label = ChildLabel(button, "PriceLabel"))
        SetPriceLabel(*label, icon ? icon->GetComponent<engine::UISprite>() : nullptr, *price);
    if (engine::GameObject* background = Child(button, "Background"))
        if (auto* sprite = background->GetComponent<engine::UISprite>())
            sprite->SetColor(price->currency == ShopData::ChargeType::_Gold ? kGoldPriceBackground : kDiaPriceBackground);
}

void WeaponViewContainer::SetModelView(const WeaponData* weaponData) {
    if (!weaponData) {
        SetShown(modelViewContainerNameLabel.get(), false);
        return;
    }
    SetShown(modelViewContainerNameLabel.get(), true);
    if (modelViewContainerNameLabel) modelViewContainerNameLabel->SetText(weaponData->name);
    // The old model goes before the new one is loaded, so at most one is kept on the stand. The
    // pointer is cleared at once because the returns below may leave without a replacement.
    if (nowModelInView) engine::Destroy(nowModelInView.get());
    nowModelInView = nullptr;
    if (!modelViewPoint) return;

    // The prefab name serves twice: it completes the resource path here and is the first part of
    // the child paths hidden below.
    auto* model = Common::ResourceLoad<engine::GameObject>(kModelFolder + weaponData->prefName);
    if (!model) return;
    engine::GameObject* shown = engine::Instantiate(model, &modelViewPoint->transform());
    nowModelInView = shown;
    // The battle's arms and muzzle effect have no place on the stand.
    for (const std::string& part : {weaponData->prefName + "/Arm", weaponData->prefName + "/Hand_BonePelvis",
                                    std::string("ShootEffectController")})
        SetShown(Child(*shown, part), false);
    // Rotation, position and scale come from the weapon's own row and are local to modelViewPoint,
    // so each model can be fitted to the stand in data, without code.
    engine::Transform& placed = shown->transform();
    placed.SetLocalRotation(engine::Quaternion::Euler(weaponData->modelRotationX, weaponData->modelRotationY,
                                                      weaponData->modelRotationZ));
    placed.SetLocalPosition({weaponData->modelPositionX, weaponData->modelPositionY, weaponData->modelPositionZ});
    placed.SetLocalScale({weaponData->modelScaleX, weaponData->modelScaleY, weaponData->modelScaleZ});
    // Playing from time 0 restarts the stand's animation for each weapon instead of letting it run
    // on from the last one.
    modelViewPoint->Play(kStandState, 0, 0.0f);
}

void WeaponViewContainer::SetWeaponAbility(const WeaponData& weaponData) {
    ShowGauge(weaponDamageGage, weaponData.damageDisplayGage);
    ShowGauge(weaponFireRateGage, weaponData.fireRateDisplayGage);
    ShowGauge(weaponAccuracyGage, weaponData.accuracyDisplayGage);
    ShowGauge(weaponDistanceGage, weaponData.distanceDisplayGage);
    if (weaponClipSizeLabel) weaponClipSizeLabel->SetText(std::to_string(weaponData.bulletCount));
}

// The first litSegments segments get the on colour: a value of 3 lights segments 0, 1 and 2. Zero
// or less lights none, and a value above kGaugeSegments lights them all. The colours are taken
// from two scene objects, with the lobby style as fallback when one is not set.
void WeaponViewContainer::ShowGauge(const std::vector<engine::Ptr<engine::UISprite>>& gauge, int litSegments) const {
    const engine::Color on = weaponAbilityGameOnColor ? weaponAbilityGameOnColor->color() : LobbyStyle::Accent();
    const engine::Color off = weaponAbilityGameOffColor ? weaponAbilityGameOffColor->color() : LobbyStyle::Button();
    for (int k = 0; k < kGaugeSegments; ++k)
        if (engine::UISprite* segment = At(gauge, k)) segment->SetColor(k < litSegments ? on : off);
}

// ---------------------------------------------------------------------------------------------
// Equip and buy

void WeaponViewContainer::OnEquipWeaponButton() {
    if (!selectWeapon || !IsOwned(selectWeapon->index)) return;
    // One weapon stands in one slot at most (the button is hidden for an equipped one anyway).
    if (IsEquipped(selectWeapon->index)) return;
    const WeaponData chosen = *selectWeapon;
    // This replaces whatever the chosen slot held; the former weapon stays owned and moves to the
    // owned group when the list is rebuilt.
    Profile().currentWeapons[selectCurrentWeaponSlotNo] = chosen.index;
    Profile().SaveData();
    SetWeaponList();
    OnClickItem(&chosen);
    SetShown(equipWeaponButton.get(), false);
}

// The dialog reports the confirm by calling BuyWeapon by name on this object, so nothing is bought
// here.
void WeaponViewContainer::OnBuyWeaponButton() {
    if (!selectWeapon || !CanPaySelected()) return;
    PopupDialogController::Create(StringDatabase::GetString("UI_DialogTitleMessage"),
                                  Debug::Format(StringDatabase::GetString("UI_BuyItemDesc"), {selectWeapon->name}),
                                  PopupType::MB_OKCancle, &gameObject(), "BuyWeapon", "", "", false, "");
}

void WeaponViewContainer::BuyWeapon() {
    // The balance is tested again at the confirm: the purchase itself takes the price unchecked.
    if (!selectWeapon || IsOwned(selectWeapon->index) || !CanPaySelected()) return;
    // The weapon is copied so that the message and the new selection below name the one just
    // bought, whatever happens to selectWeapon meanwhile.
    const WeaponData bought = *selectWeapon;
    Profile().BuyItem(ItemType::Weapon, bought.index, 1, false);
    // The lobby shows the balance too, so it is refreshed after the purchase has changed it.
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->UpdateUserInfo();
    PopupDialogController::Create(StringDatabase::GetString("UI_DialogTitleMessage"),
                                  "[00ff00][" + bought.name + "][-]\n" + StringDatabase::GetString("UI_BuyItemCompleteDesc"),
                                  PopupType::MB_OK, nullptr, "", "", "", false, "");
    // The bought weapon moves from the last group to the owned one, and selecting it again
    // replaces the buy button with the equip button.
    SetWeaponList();
    OnClickItem(&bought);
}

// A weapon must be selected, which both callers test first. A price of zero or less is not asked
// for, so a weapon with neither price passes. Gold is tested first and a shortage ends the check,
// so a player short of both meets only the gold one.
bool WeaponViewContainer::CanPaySelected() {
    buyItemGold = selectWeapon->gold;
    buyItemCash = selectWeapon->dia;
    // A weapon priced in both currencies needs both balances, though the purchase takes only gold.
    if (buyItemGold > 0 && !ShortagePrompt::CanPay({ShopData::ChargeType::_Gold, buyItemGold})) return false;
    if (buyItemCash > 0 && !ShortagePrompt::CanPay({ShopData::ChargeType::_Dia, buyItemCash})) return false;
    return true;
}

// Both entries are read without a size test, so the profile must keep two slots even when they are
// empty.
bool WeaponViewContainer::IsEquipped(int weaponIndex) const {
    const std::vector<int>& slots = Profile().currentWeapons;
    return slots[0] == weaponIndex || slots[1] == weaponIndex;
}

// The index must be a valid weapon index, as the count list is read directly.
bool WeaponViewContainer::IsOwned(int weaponIndex) const { return Profile().weapon[weaponIndex] > 0; }

// ---------------------------------------------------------------------------------------------

void WeaponViewContainer::Describe(engine::TypeInfo<WeaponViewContainer>& t) {
    // The strings are the names by which members are found at run time. BuyWeapon in particular
    // must match the name OnBuyWeaponButton gives the dialog.
    t.Field("currentWeapons", &WeaponViewContainer::currentWeapons)
        .Field("currentWeaponSlotNumberLabel", &WeaponViewContainer::currentWeaponSlotNumberLabel)
        .Field("currentWeaponNameLabel", &WeaponViewContainer::currentWeaponNameLabel)
        .Field("currentWeaponIcon", &WeaponViewContainer::currentWeaponIcon)
        .Field("currentWeaponSelectBG", &WeaponViewContainer::currentWeaponSelectBG)
        .Field("scrollView", &WeaponViewContainer::scrollView)
        .Field("grid", &WeaponViewContainer::grid)
        .Field("modelViewContainerNameLabel", &WeaponViewContainer::modelViewContainerNameLabel)
        .Field("modelViewPoint", &WeaponViewContainer::modelViewPoint)
        .Field("weaponDamageGage", &WeaponViewContainer::weaponDamageGage)
        .Field("weaponFireRateGage", &WeaponViewContainer::weaponFireRateGage)
        .Field("weaponAccuracyGage", &WeaponViewContainer::weaponAccuracyGage)
        .Field("weaponDistanceGage", &WeaponViewContainer::weaponDistanceGage)
        .Field("weaponClipSizeLabel", &WeaponViewContainer::weaponClipSizeLabel)
        .Field("weaponAbilityGameOnColor", &WeaponViewContainer::weaponAbilityGameOnColor)
        .Field("weaponAbilityGameOffColor", &WeaponViewContainer::weaponAbilityGameOffColor)
        .Field("equipWeaponButton", &WeaponViewContainer::equipWeaponButton)
        .Field("buyWeaponButton", &WeaponViewContainer::buyWeaponButton)
        .Field("packageItemLabel", &WeaponViewContainer::packageItemLabel)
        .Field("selectCurrentWeaponSlotNo", &WeaponViewContainer::selectCurrentWeaponSlotNo)
        .Method("Init", &WeaponViewContainer::Init)
        .Method("OnClose", &WeaponViewContainer::OnClose)
        .Method("SetWeaponList", &WeaponViewContainer::SetWeaponList)
        .Method("OnClickCurrentWeaponSlot", &WeaponViewContainer::OnClickCurrentWeaponSlot)
        .Method("OnEquipWeaponButton", &WeaponViewContainer::OnEquipWeaponButton)
        .Method("OnBuyWeaponButton", &WeaponViewContainer::OnBuyWeaponButton)
        .Method("BuyWeapon", &WeaponViewContainer::BuyWeapon);
}

}  // namespace game
