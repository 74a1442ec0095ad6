// The currency-pack shop window. Stand-in until the shop work lands: opening it does not show a
// shop; its close listener is answered at once, so the caller goes on as after the shop closed.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "foundation/data/shop_data.h"

namespace game {

class ChargeShopContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;
    bool objDestroy = false;

    void SetShopData(ShopData::ChargeType chargeType, engine::GameObject* listener, std::string funcName, bool destroy) {
        (void)chargeType;
        eventListenerObject = listener;
        listenerFuncName = std::move(funcName);
        objDestroy = destroy;
        OnClose();
    }

    // Calls the close listener once, then closes the window.
    void OnClose() {
        engine::GameObject* listener = eventListenerObject.get();
        const std::string method = std::move(listenerFuncName);
        eventListenerObject = nullptr;
        listenerFuncName.clear();
        if (listener && !method.empty()) listener->SendMessage(method);
        if (objDestroy) engine::Destroy(&gameObject());
        else gameObject().SetActive(false);
    }
};

}  // namespace game
