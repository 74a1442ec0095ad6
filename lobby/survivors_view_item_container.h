// One owned survivor card in the Survivor tab's list: its card face, the slot it is equipped in,
// its highlight, and the mark of a card put into a compose input (a marked card takes no click).
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "foundation/data/survivor_data.h"

namespace game {

class SurvivorsViewItemContainer : public engine::Behaviour {
public:
    using ClickCallback = std::function<void(const SurvivorCardData&, SurvivorsViewItemContainer&)>;

    SurvivorCardData survivorCardData;
    ClickCallback clickCallback;

    void SetItem(const SurvivorCardData& card, ClickCallback callback);
    // "SLOT n" while the card is equipped.
    void SetEquipItem();
    void OnClickItem();
    void SelectItem();
    void NonSelectItem();
    void SelectComposeEquip();
    void NonSelectComposeEquip();

    static void Describe(engine::TypeInfo<SurvivorsViewItemContainer>& t);
};

}  // namespace game
