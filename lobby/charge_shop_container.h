// The currency-pack shop window: dia packs bought through the store, gold packs bought with dia,
// one tab per ShopData::ChargeType. SetShopData is the one way to open it; the close listener is
// told once by name when it closes. The lobby keeps one window (hidden on close); the battle makes
// its own from "Prefabs/UI/ChargeShopContainer" (destroyed on close). Filled in by the shop's
// work; until then the window shows its tab's title and closes.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "foundation/data/shop_data.h"

namespace game {

class ChargeShopContainer : public engine::Behaviour {
public:
    ShopData::ChargeType chargeType = ShopData::ChargeType::_Dia;
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;
    bool objDestroy = false;

    void SetShopData(ShopData::ChargeType type, engine::GameObject* listener, std::string funcName, bool destroy);
    // Tells the close listener once, then hides or destroys the window.
    void OnClose();

    static void Describe(engine::TypeInfo<ChargeShopContainer>& t);
};

}  // namespace game
