#include "lobby/item_shop_container.h"

#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/package_shop_container.h"

namespace game {

void ItemShopContainer::OnEnable() { CheckUserPackage(); }

void ItemShopContainer::Init() { SetShown(&gameObject(), true); }

void ItemShopContainer::OnClose() { SetShown(&gameObject(), false); }

void ItemShopContainer::OnCloseGachaDisplayPanel() { SetShown(gachaDisplayPanel.get(), false); }

// ---------------------------------------------------------------------------------------------
// Bundles

void ItemShopContainer::CheckUserPackage() { SetShown(packageButton.get(), !PackageShopContainer::OwnsEveryBundle()); }

void ItemShopContainer::OnClickPackageButton() {
    MainLobbyController* lobby = MainLobbyController::_instance.get();
    PackageShopContainer* shop = lobby ? lobby->packageShopContainer.get() : nullptr;
    if (!shop) return;
    shop->PackageShopInitialize(true, false);
    engine::Ptr<ItemShopContainer> self(this);
    shop->callBack = [self] {
        if (self) self->CheckUserPackage();
    };
}

void ItemShopContainer::Describe(engine::TypeInfo<ItemShopContainer>& t) {
    t.Field("gachaDisplayPanel", &ItemShopContainer::gachaDisplayPanel)
        .Field("packageButton", &ItemShopContainer::packageButton)
        .Method("Init", &ItemShopContainer::Init)
        .Method("OnClose", &ItemShopContainer::OnClose)
        .Method("OnCloseGachaDisplayPanel", &ItemShopContainer::OnCloseGachaDisplayPanel)
        .Method("CheckUserPackage", &ItemShopContainer::CheckUserPackage)
        .Method("OnClickPackageButton", &ItemShopContainer::OnClickPackageButton);
}

}  // namespace game
