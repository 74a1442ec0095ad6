#include "lobby/package_shop_container.h"

#include "lobby/lobby_ui.h"

namespace game {

void PackageShopContainer::PackageShopInitialize(bool isFromShop, bool isFromStage) {
    (void)isFromShop, (void)isFromStage;
    SetShown(&gameObject(), true);
}

void PackageShopContainer::OnClose() {
    std::function<void()> closed = std::move(callBack);
    callBack = nullptr;
    if (closed) closed();
    SetShown(&gameObject(), false);
}

void PackageShopContainer::Describe(engine::TypeInfo<PackageShopContainer>& t) {
    t.Method("OnClose", &PackageShopContainer::OnClose);
}

ENGINE_REGISTER_COMPONENT(PackageShopContainer)

}  // namespace game
