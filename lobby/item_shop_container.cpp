#include "lobby/item_shop_container.h"

#include "lobby/lobby_ui.h"

namespace game {

void ItemShopContainer::Init() { SetShown(&gameObject(), true); }

void ItemShopContainer::OnClose() { SetShown(&gameObject(), false); }

void ItemShopContainer::OnCloseGachaDisplayPanel() { SetShown(gachaDisplayPanel.get(), false); }

void ItemShopContainer::Describe(engine::TypeInfo<ItemShopContainer>& t) {
    t.Field("gachaDisplayPanel", &ItemShopContainer::gachaDisplayPanel)
        .Method("Init", &ItemShopContainer::Init)
        .Method("OnClose", &ItemShopContainer::OnClose)
        .Method("OnCloseGachaDisplayPanel", &ItemShopContainer::OnCloseGachaDisplayPanel);
}

ENGINE_REGISTER_COMPONENT(ItemShopContainer)

}  // namespace game
