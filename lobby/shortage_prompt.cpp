/*
 * Checks a lobby price against the profile and, when the balance is too small, offers a way to the
 * currency shop. CanPay only compares and never takes the price, so the caller still has to charge
 * it. The dialog's confirm names OpenGoldShop or OpenDiaShop as text, which is why Describe
 * registers both under those names.
 */
#include "lobby/shortage_prompt.h"

#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "lobby/main_lobby_controller.h"

namespace game {

bool ShortagePrompt::CanPay(const LobbyPrice& price) {
    const UserInfo& user = *Common::mainUserInfo;
    const int balance = price.currency == ShopData::ChargeType::_Gold ? user.gold : user.cash;
    // A balance equal to the price is enough: 100 held pays 100.
    if (balance >= price.amount) return true;
    Show(price.currency);
    return false;
}

void ShortagePrompt::Show(ShopData::ChargeType missing) {
    // Without a ShortagePrompt in the scene there is no object to answer a confirm, so the dialog
    // then has just an OK button.
    ShortagePrompt* prompt = engine::FindObjectOfType<ShortagePrompt>();
    const bool gold = missing == ShopData::ChargeType::_Gold;
    PopupDialogController::Create(StringDatabase::GetString("UI_DialogTitleMessage"),
                                  StringDatabase::GetString(gold ? "UI_NotEnoughGoldDesc" : "UI_NotEnoughCashDesc"),
                                  prompt ? PopupType::MB_OKCancle : PopupType::MB_OK,
                                  prompt ? &prompt->gameObject() : nullptr, gold ? "OpenGoldShop" : "OpenDiaShop", "", "",
                                  false, "");
}

void ShortagePrompt::OpenGoldShop() {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->OpenChargeShop(ShopData::ChargeType::_Gold);
}

void ShortagePrompt::OpenDiaShop() {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->OpenChargeShop(ShopData::ChargeType::_Dia);
}

void ShortagePrompt::Describe(engine::TypeInfo<ShortagePrompt>& t) {
    t.Method("OpenGoldShop", &ShortagePrompt::OpenGoldShop).Method("OpenDiaShop", &ShortagePrompt::OpenDiaShop);
}

}  // namespace game
