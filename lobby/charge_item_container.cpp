/*
 * Shows one currency pack and carries its purchase to the shop window. SetItem must come first: it
 * stores the pack, the listener and the method name that the later clicks use. A gold pack passes
 * a balance test and a dialog before ByuItem; other packs go there directly. The dialogs answer
 * through method names, which Describe registers.
 */
#include "lobby/charge_item_container.h"

#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/debug.h"
#include "foundation/util/vx_util.h"
#include "lobby/charge_shop_container.h"
#include "lobby/lobby_ui.h"

namespace game {

void ChargeItemContainer::SetItem(const ShopData& data, engine::GameObject* listener, std::string funcName) {
    shopData = data;
    eventListenerObject = listener;
    listenerFuncName = std::move(funcName);
    SetShown(bonusValue.get(), data.bonus > 0);
    // A pack of 1000 with a bonus value of 100 reads "(1,000 + [FFB900FF]100[-])"; the tags colour
    // just the bonus.
    if (data.bonus > 0 && bonusLabel)
        bonusLabel->SetText("(" + VxUtil::FormatComma(data.value) + " + [FFB900FF]" +
                            VxUtil::FormatComma(data.bonusValue()) + "[-])");
    // Selects one of two price displays: icon and cash label for gold, the store price label
    // otherwise. Both are set each time, so a reused item does not keep the other price.
    const bool gold = data.type == ShopData::ChargeType::_Gold;
    if (valueIcon) valueIcon->SetSpriteName(LobbyPrice::SpriteOf(data.type));
    if (priceIcon) SetShown(&priceIcon->gameObject(), gold);
    if (priceCashLabel) {
        SetShown(&priceCashLabel->gameObject(), gold);
        if (gold) priceCashLabel->SetText(VxUtil::FormatComma(data.price));
    }
    if (priceInAppLabel) {
        SetShown(&priceInAppLabel->gameObject(), !gold);
        if (!gold) priceInAppLabel->SetText(StorePriceText(data.itemId, data.localPrice));
    }
    if (valueLabel) valueLabel->SetText(VxUtil::FormatComma(data.totalValue()));
}

void ChargeItemContainer::OnClickBuyItem() {
    if (shopData.type != ShopData::ChargeType::_Gold) {
        ByuItem();  // the store asks for itself
        return;
    }
    // A balance equal to the price is enough. On a shortage the dialog is given this object and
    // OnCashCharge, and no purchase is sent.
    if (Common::mainUserInfo->cash < shopData.price) {
        ChargeShopContainer::ShowCashShortage(&gameObject(), "OnCashCharge");
        return;
    }
    // "ByuItem" is passed as text, so it must match the name registered in Describe.
    PopupDialogController::Create(
        StringDatabase::GetString("UI_DialogTitleMessage"),
        Debug::Format(StringDatabase::GetString("UI_ShopBuyGoldDesc"), {VxUtil::FormatComma(shopData.totalValue())}),
        PopupType::MB_OKCancle, &gameObject(), "ByuItem", "", "", false, "");
}

void ChargeItemContainer::ByuItem() {
    // Without a listener or method name the purchase is dropped silently. The message carries the
    // address of this item's own pack, so the item must live while the listener reads it.
    if (eventListenerObject && !listenerFuncName.empty())
        eventListenerObject->SendMessage(listenerFuncName, engine::Value::Record(&shopData));
}

void ChargeItemContainer::OnCashCharge() {
    if (!eventListenerObject) return;
    // The shop window must sit on the listener object itself; its parents and children are not
    // searched.
    if (auto* window = eventListenerObject->GetComponent<ChargeShopContainer>()) window->ShowDiaTab();
}

void ChargeItemContainer::Describe(engine::TypeInfo<ChargeItemContainer>& t) {
    t.Field("bonusValue", &ChargeItemContainer::bonusValue)
        .Field("valueIcon", &ChargeItemContainer::valueIcon)
        .Field("priceIcon", &ChargeItemContainer::priceIcon)
        .Field("valueLabel", &ChargeItemContainer::valueLabel)
        .Field("bonusLabel", &ChargeItemContainer::bonusLabel)
        .Field("priceCashLabel", &ChargeItemContainer::priceCashLabel)
        .Field("priceInAppLabel", &ChargeItemContainer::priceInAppLabel)
        .Method("OnClickBuyItem", &ChargeItemContainer::OnClickBuyItem)
        .Method("ByuItem", &ChargeItemContainer::ByuItem)
        .Method("OnCashCharge", &ChargeItemContainer::OnCashCharge);
}

}  // namespace game
