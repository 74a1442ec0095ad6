/*
 * Runs the currency shop window: it lists the packs of the selected tab, sells gold packs for dia
 * on the spot and hands dia packs to the store, whose answer arrives later. Opening stores the tab
 * and the close listener, then draws tabs, balances and rows; a row's buy request comes back by
 * name into OnPurchase, which branches on the pack's type. The pack being bought waits in
 * purchaseShopData, and a count of closings ties a store answer to the showing that asked for it.
 */
#include "lobby/charge_shop_container.h"

#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/store.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/vx_util.h"
#include "lobby/charge_item_container.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"

namespace game {

namespace {

// Dereferenced without a test, so the main profile has to be set before the window shows a balance
// or sells a pack.
UserInfo& Profile() { return *Common::mainUserInfo; }

// No separator is added between the number and the currency text, so any space has to come from
// the string table.
std::string AmountOf(const ShopData& pack, const char* currencyKey) {
    return VxUtil::FormatComma(pack.totalValue()) + StringDatabase::GetString(currencyKey);
}

}  // namespace

void ChargeShopContainer::Awake() {
    // The battle's own window may be the first to sell in a run that never showed the lobby.
    Port<Store>::Get().Initialize();
}

// ---------------------------------------------------------------------------------------------
// Opening, tabs and rows

void ChargeShopContainer::SetShopData(ShopData::ChargeType type, engine::GameObject* listener, std::string funcName,
                                      bool destroy) {
    chargeType = type;
    eventListenerObject = listener;
    // funcName is taken by value, so ShowDiaTab can pass this same member: the move is from a copy
    // and not from the member onto itself.
    listenerFuncName = std::move(funcName);
    objDestroy = destroy;
    SetShown(purchaseInfoObj.get(), Common::GetSystemLanguage() == LanguageType::Korean);
    _SetShopData();
}

// Draws everything from the fields SetShopData has just stored. The tabs and the rows both depend
// on chargeType, so it must be set before this runs.
void ChargeShopContainer::_SetShopData() {
    SetShown(&gameObject(), true);
    ShowTab();
    UpdateUserCoin();
    SetItems();
}

void ChargeShopContainer::ShowTab() {
    for (size_t tab = 0; tab < mainButtons.size(); ++tab) {
        engine::GameObject* button = mainButtons[tab].get();
        if (!button) continue;
        // Buttons are matched by position: the one at index 1 lights up when chargeType has the
        // value 1, so the list must follow the enum's order. An empty slot is skipped but still
        // takes up its position.
        const bool selected = static_cast<int>(tab) == static_cast<int>(chargeType);
        SetShown(Child(*button, "Select"), selected);
        SetShown(Child(*button, "NonSelect"), !selected);
    }
}

void ChargeShopContainer::OnSelectedMainTab(engine::GameObject* selectedTab) {
    if (!selectedTab) return;
    // The tab object's name is parsed as an enum name, so renaming the object disconnects the tab.
    // _Size is refused because it has no packs to show.
    const std::optional<ShopData::ChargeType> tab = engine::EnumTryParse<ShopData::ChargeType>(selectedTab->name());
    if (!tab || *tab == ShopData::ChargeType::_Size) return;
    chargeType = *tab;
    ShowTab();
    SetItems();
}

void ChargeShopContainer::ShowDiaTab() {
    // Only the tab changes. The listener, its method and the destroy flag go back in as they were,
    // so closing later still answers whoever opened the window.
    SetShopData(ShopData::ChargeType::_Dia, eventListenerObject.get(), listenerFuncName, objDestroy);
}

void ChargeShopContainer::SetItems() {
    if (!itemGrid) return;
    std::vector<int> packs;
    for (const auto& [key, row] : GameDataBase::GetInstance().shopDatase)
        if (row.type == chargeType && row.isShow) packs.push_back(key);
    auto* rowTemplate = Common::ResourceLoad<engine::GameObject>(kRowTemplate);
    FillRows(*itemGrid, rowTemplate, packs, [this](engine::GameObject& row, int key) {
        // The keys were read from this same table, so at() finds each of them. The row answers by
        // the method name, which must match the one registered in Describe.
        if (auto* item = row.GetComponent<ChargeItemContainer>())
            item->SetItem(GameDataBase::GetInstance().shopDatase.at(key), &gameObject(), "OnPurchase");
    });
    // The tab shown before may have been scrolled down; the new list starts from its beginning.
    if (scrollView) scrollView->ResetPosition();
}

void ChargeShopContainer::UpdateUserCoin() {
    if (cashLabel) cashLabel->SetText(VxUtil::FormatComma(Profile().cash));
    if (goldLabel) goldLabel->SetText(VxUtil::FormatComma(Profile().gold));
}

// Static with a pointer argument, so that a store answer arriving after the window closed can pass
// null and still refresh the lobby.
void ChargeShopContainer::RefreshBalances(ChargeShopContainer* window) {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->UpdateUserInfo();
    if (window) window->UpdateUserCoin();
}

bool ChargeShopContainer::IsShowing() const { return gameObject().activeSelf(); }

// ---------------------------------------------------------------------------------------------
// Buying

void ChargeShopContainer::ShowCashShortage(engine::GameObject* listener, const char* confirmMethod) {
    PopupDialogController::Create(StringDatabase::GetString("UI_DialogTitleMessage"),
                                  StringDatabase::GetString("UI_NotEnoughCashDesc"), PopupType::MB_OKCancle, listener,
                                  confirmMethod, "", "", false, "");
}

void ChargeShopContainer::OnPurchase(const ShopData* shopData) {
    if (!shopData) return;
    // Copied, because a store purchase goes on after this call returns and StartPurchase works
    // from the member.
    purchaseShopData = *shopData;
    if (GameManager::Instance()->gamePlayMode == GamePlayMode::Multi) {
        purchaseShopData.reset();
        ShowMessage(StringDatabase::GetString("UI_MultiplayingItemCanNotBuyDesc"));
        return;
    }
    // A gold pack is finished when this call returns; any other type finishes in one of the
    // store's answers.
    if (shopData->type == ShopData::ChargeType::_Gold) BuyGoldPack(*shopData);
    else StartPurchase();
}

void ChargeShopContainer::BuyGoldPack(const ShopData& pack) {
    UserInfo& user = Profile();
    // pack refers to the caller's data and not to the stored copy, so clearing the copy here
    // leaves it valid.
    purchaseShopData.reset();
    // Tested again: the dia may have gone while the confirmation stood open.
    if (user.cash < pack.price) {
        ShowCashShortage(&gameObject(), "ShowDiaTab");
        return;
    }
    const int amount = pack.totalValue();
    // Both setters are given a change and not a new balance: a price of 300 passes -300 dia, then
    // the pack's total value in gold. A balance equal to the price is enough.
    user.SetUserCash(-pack.price, "ChargeShopGold");
    user.SetUserGold(amount, "ChargeShopGold");
    Port<AnalyticsEvents>::Get().LogAppEventBuyItem("ChargeShopGold", "Gold", "ChargeGold " + std::to_string(amount), pack.price);
    ShowPurchaseComplete(AmountOf(pack, "UI_Gold"), "UI_BuyDialogSuccess");
    RefreshBalances(this);
}

// Needs purchaseShopData to be filled, which OnPurchase does just before calling.
void ChargeShopContainer::StartPurchase() {
    SetShown(loadingTopPanel.get(), true);
    // A local copy, since EndPurchase or OnClose can clear the member while the store is still
    // working.
    const ShopData pack = *purchaseShopData;
    // The count of closings at the start. If it is 2 now, closing makes it 3, and the answer is
    // kept off the window even if it has been opened again by then.
    const int showing = showing_;
    engine::Ptr<ChargeShopContainer> self(this);
    // Looked up when an answer arrives, not now. self is tested first because the window may have
    // been destroyed, not just hidden.
    auto window = [self, showing]() -> ChargeShopContainer* {
        return self && self->StillShowing(showing) ? self.get() : nullptr;
    };
    PurchaseAnswers answers;
    // Paid dia are granted whatever became of the window meanwhile.
    answers.success = [window, pack] {
        Profile().SetUserCash(pack.totalValue(), "ChargeShopCash");
        // The dia are already granted here, so a pack without store details loses only its
        // analytics event.
        if (std::optional<ItemDetailData> detail = Port<Store>::Get().ItemDetail(pack.itemId))
            Port<AnalyticsEvents>::Get().LogPurchase("ChargeShopDia", pack.itemId, detail->itemPrice, detail->itemCurrency);
        ChargeShopContainer* open = window();
        if (open) open->EndPurchase();
        ShowPurchaseComplete(AmountOf(pack, "UI_Cash"), "UI_BuyDialogSuccess");
        RefreshBalances(open);
    };
    answers.fail = [window] {
        if (ChargeShopContainer* open = window()) open->EndPurchase();
        // The connection is tested when the failure arrives, so the message reflects the state at
        // that moment.
        ShowMessage(StringDatabase::GetString(IsOnline() ? "UI_PurchaseFail" : "SYSTEM_MSG_UnableConnectNetwork"));
    };
    answers.cancel = [window] {
        if (ChargeShopContainer* open = window()) open->EndPurchase();
        ShowMessage(StringDatabase::GetString("UI_PurchaseCancel"));
    };
    Port<Store>::Get().StartPurchase(pack, std::move(answers));
}

void ChargeShopContainer::EndPurchase() {
    SetShown(loadingTopPanel.get(), false);
    purchaseShopData.reset();
}

// ---------------------------------------------------------------------------------------------
// Closing

void ChargeShopContainer::OnClose() {
    SetShown(&gameObject(), false);
    // A purchase still running now answers without this window.
    ++showing_;
    SetShown(loadingTopPanel.get(), false);
    purchaseShopData.reset();
    SoundManager::Instance()->PlaySFX("sys_back_button");
    // Taken into locals and cleared before the call: a second close then tells nobody, and a
    // listener that opens the window again from its handler does not have its new registration
    // wiped.
    engine::GameObject* listener = eventListenerObject.get();
    const std::string method = std::move(listenerFuncName);
    eventListenerObject = nullptr;
    listenerFuncName.clear();
    if (listener && !method.empty()) listener->SendMessage(method);
    if (objDestroy) engine::Destroy(&gameObject());
}

void ChargeShopContainer::OnClickPurchaseInfoButton() { OpenRefundPolicyPage(); }

// Rows and dialogs reach OnPurchase and ShowDiaTab through strings, so a method renamed here must
// be renamed in those strings too.
void ChargeShopContainer::Describe(engine::TypeInfo<ChargeShopContainer>& t) {
    t.Field("itemGrid", &ChargeShopContainer::itemGrid)
        .Field("scrollView", &ChargeShopContainer::scrollView)
        .Field("goldLabel", &ChargeShopContainer::goldLabel)
        .Field("cashLabel", &ChargeShopContainer::cashLabel)
        .Field("mainButtons", &ChargeShopContainer::mainButtons)
        .Field("loadingTopPanel", &ChargeShopContainer::loadingTopPanel)
        .Field("chargeType", &ChargeShopContainer::chargeType)
        .Field("objDestroy", &ChargeShopContainer::objDestroy)
        .Field("purchaseInfoObj", &ChargeShopContainer::purchaseInfoObj)
        .Method("OnSelectedMainTab", &ChargeShopContainer::OnSelectedMainTab)
        .Method("SetItems", &ChargeShopContainer::SetItems)
        .Method("OnPurchase", &ChargeShopContainer::OnPurchase)
        .Method("UpdateUserCoin", &ChargeShopContainer::UpdateUserCoin)
        .Method("ShowDiaTab", &ChargeShopContainer::ShowDiaTab)
        .Method("OnClose", &ChargeShopContainer::OnClose)
        .Method("OnClickPurchaseInfoButton", &ChargeShopContainer::OnClickPurchaseInfoButton);
}

}  // namespace game
