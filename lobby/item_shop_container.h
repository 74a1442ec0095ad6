// The Store tab: the card draw (paid or for a video) with its reveal panel, TNT packs and HP
// upgrades, and the button to the bundle shop. The lobby opens it with Init, hides it with
// OnClose, and its back key closes the reveal panel. Filled in by the item shop's work; until then
// the panels only show and hide.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class ItemShopContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> gachaDisplayPanel;

    void Init();
    void OnClose();
    void OnCloseGachaDisplayPanel();

    static void Describe(engine::TypeInfo<ItemShopContainer>& t);
};

}  // namespace game
