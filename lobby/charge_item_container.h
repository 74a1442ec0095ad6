// One pack of the currency-pack shop: its amount with the bonus line, and its price in dia (a
// gold pack) or the store's price (a dia pack). Its buy button asks first for a gold pack and
// hands the pack to the shop window by method name.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/data/shop_data.h"

namespace game {

class ChargeItemContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> bonusValue;
    engine::Ptr<engine::UISprite> valueIcon;
    engine::Ptr<engine::UISprite> priceIcon;
    engine::Ptr<engine::UILabel> valueLabel;
    engine::Ptr<engine::UILabel> bonusLabel;
    engine::Ptr<engine::UILabel> priceCashLabel;
    engine::Ptr<engine::UILabel> priceInAppLabel;
    ShopData shopData;
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;

    void SetItem(const ShopData& data, engine::GameObject* listener, std::string funcName);
    void OnClickBuyItem();
    void ByuItem();
    // The shortage dialog's answer: the window moves to its dia tab.
    void OnCashCharge();

    static void Describe(engine::TypeInfo<ChargeItemContainer>& t);
};

}  // namespace game
