// The Store tab: the card draw (paid or for a video) with its reveal panel, TNT packs and HP
// upgrades, and the button to the bundle shop. The lobby opens it with Init, hides it with
// OnClose, and its back key closes the reveal panel.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class ItemShopContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> gachaDisplayPanel;
    engine::Ptr<engine::GameObject> packageButton;

    void Init();
    void OnClose();
    void OnCloseGachaDisplayPanel();

    // The bundle button shows while some bundle is not owned.
    void CheckUserPackage();
    void OnClickPackageButton();

    static void Describe(engine::TypeInfo<ItemShopContainer>& t);

protected:
    void OnEnable() override;
};

}  // namespace game
