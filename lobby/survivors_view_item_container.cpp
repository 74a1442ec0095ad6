/*
 * Fills one list row from a card and passes its clicks to the callback given with it. SetItem must
 * run first, since the slot text and the click both use the card it stores. The row keeps no state
 * flags: the visibility of its child objects is the state, and a click is refused by looking at
 * the compose mark itself.
 */
#include "lobby/survivors_view_item_container.h"

#include <string>

#include "engine/ui/ui_label.h"
#include "foundation/startup/common.h"
#include "lobby/lobby_ui.h"

namespace game {

void SurvivorsViewItemContainer::SetItem(const SurvivorCardData& card, ClickCallback callback) {
    survivorCardData = card;
    clickCallback = std::move(callback);
    NonSelectComposeEquip();
    ShowSurvivorCard(gameObject(), survivorCardData);
    SetShown(Child(gameObject(), "CountLabel"), false);
    SetEquipItem();
    NonSelectItem();
}

void SurvivorsViewItemContainer::SetEquipItem() {
    engine::GameObject* slotLabel = Child(gameObject(), "EquipSlotLabel");
    const std::vector<int>& slots = Common::mainUserInfo->currentSurvivors;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        // Slots count from 0 and the text from 1, so a card found at position 2 reads SLOT 3.
        if (slots[slot] != survivorCardData.index) continue;
        SetShown(slotLabel, true);
        if (engine::UILabel* label = ChildLabel(gameObject(), "EquipSlotLabel")) label->SetText("SLOT " + std::to_string(slot + 1));
        return;
    }
    SetShown(slotLabel, false);
}

void SurvivorsViewItemContainer::OnClickItem() {
    if (IsShown(Child(gameObject(), "ComposeEquipBG"))) return;
    // The highlight comes after the callback, so a handler that clears the highlighted row cannot
    // undo it when the same row is clicked twice.
    if (clickCallback) clickCallback(survivorCardData, *this);
    SelectItem();
}

void SurvivorsViewItemContainer::SelectItem() { SetShown(Child(gameObject(), "SelectLine"), true); }

void SurvivorsViewItemContainer::NonSelectItem() { SetShown(Child(gameObject(), "SelectLine"), false); }

void SurvivorsViewItemContainer::SelectComposeEquip() { SetShown(Child(gameObject(), "ComposeEquipBG"), true); }

void SurvivorsViewItemContainer::NonSelectComposeEquip() { SetShown(Child(gameObject(), "ComposeEquipBG"), false); }

void SurvivorsViewItemContainer::Describe(engine::TypeInfo<SurvivorsViewItemContainer>& t) {
    t.Method("OnClickItem", &SurvivorsViewItemContainer::OnClickItem);
}

}  // namespace game
