// The "not enough gold / dia" prompt of every lobby purchase. It sits on the lobby controller's
// object and answers the dialog's confirm by opening the currency-pack shop on the missing
// currency's tab.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/data/shop_data.h"
#include "lobby/lobby_ui.h"

namespace game {

class ShortagePrompt : public engine::Behaviour {
public:
    // True when the profile holds the price; otherwise the prompt shows and the answer is false.
    static bool CanPay(const LobbyPrice& price);
    // "UI_NotEnoughGoldDesc" or "UI_NotEnoughCashDesc", confirm and cancel.
    static void Show(ShopData::ChargeType missing);

    void OpenGoldShop();
    void OpenDiaShop();

    static void Describe(engine::TypeInfo<ShortagePrompt>& t);
};

}  // namespace game
