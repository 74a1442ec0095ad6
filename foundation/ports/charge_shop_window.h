// The currency-pack shop window, which the battle opens from its template
// ("Prefabs/UI/ChargeShopContainer"). ChargeShopContainer (lobby/) implements it. Without the
// template the caller goes on at once as after the window closed.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "foundation/data/shop_data.h"

namespace game {

class ChargeShopWindow : public engine::Behaviour {
public:
    // Shows the shop on `chargeType`'s tab. Closing it calls `funcName` on `listener` once, then
    // destroys the window (`destroy`) or hides it.
    virtual void SetShopData(ShopData::ChargeType chargeType, engine::GameObject* listener, std::string funcName,
                             bool destroy) = 0;
    virtual void OnClose() = 0;
};

}  // namespace game
