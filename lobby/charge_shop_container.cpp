#include "lobby/charge_shop_container.h"

#include "lobby/lobby_ui.h"

namespace game {

void ChargeShopContainer::SetShopData(ShopData::ChargeType type, engine::GameObject* listener, std::string funcName,
                                      bool destroy) {
    chargeType = type;
    eventListenerObject = listener;
    listenerFuncName = std::move(funcName);
    objDestroy = destroy;
    SetShown(&gameObject(), true);
}

void ChargeShopContainer::OnClose() {
    engine::GameObject* listener = eventListenerObject.get();
    const std::string method = std::move(listenerFuncName);
    eventListenerObject = nullptr;
    listenerFuncName.clear();
    if (objDestroy) engine::Destroy(&gameObject());
    else SetShown(&gameObject(), false);
    if (listener && !method.empty()) listener->SendMessage(method);
}

void ChargeShopContainer::Describe(engine::TypeInfo<ChargeShopContainer>& t) {
    t.Field("chargeType", &ChargeShopContainer::chargeType).Method("OnClose", &ChargeShopContainer::OnClose);
}

ENGINE_REGISTER_COMPONENT(ChargeShopContainer)

}  // namespace game
