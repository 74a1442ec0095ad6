/*
 * Sells the lobby's items: survivor card draws, TNT packs and HP upgrades, with a button to the
 * bundle shop. A click turns the button's name into a table row, kept in buyEtcShopData while a
 * dialog asks; the answer returns by method name and the price is tested again before the
 * purchase. Draws, whether paid or earned by a video, share one coroutine that settles the card,
 * grants it and plays the reveal. A count of panel closings keeps an older reveal out of a panel
 * that was closed or reused.
 */
#include "lobby/item_shop_container.h"

#include <functional>
#include <map>

#include "engine/core/random.h"
#include "engine/ui/ui_texture.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/ports/social.h"
#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/debug.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/package_shop_container.h"
#include "lobby/shortage_prompt.h"
#include "lobby/survivors_view_container.h"

namespace game {

namespace {

// Paths below the display panel. A draw shows these backgrounds and closing the panel hides them
// again.
constexpr const char* kReveal[] = {"Survivor/Ready/ComposeBG_1", "Survivor/Ready/ComposeBG_2",
                                   "Survivor/Ready/ComposeBG_3", "Survivor/Ready/ComposeBG_4"};

UserInfo& Profile() { return *Common::mainUserInfo; }

std::string Text(const char* key) { return StringDatabase::GetString(key); }

// Gives null for a position outside the list, so a table with more rows than the window has
// buttons draws only those that fit.
template <class T>
T* At(const std::vector<engine::Ptr<T>>& entries, int position) {
    return position >= 0 && position < static_cast<int>(entries.size()) ? entries[position].get() : nullptr;
}

void SetLabel(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetRowPrice(engine::GameObject* button, engine::UILabel* priceLabel, const EtcShopData& row) {
    // The name carries the row to the click handler: index 7 names the button "7", and ClickedRow
    // looks up key 7. Each row's index must therefore equal its table key.
    if (button) button->SetName(std::to_string(row.index));
    const std::optional<LobbyPrice> price = LobbyPrice::Of(row.gold, row.dia);
    if (!price || !priceLabel) return;
    engine::GameObject* icon = button ? Child(*button, "PriceIcon") : nullptr;
    SetPriceLabel(*priceLabel, icon ? icon->GetComponent<engine::UISprite>() : nullptr, *price);
}

}  // namespace

// Runs on each enabling, so the bundle button is brought up to date whenever the tab comes back.
void ItemShopContainer::OnEnable() { CheckUserPackage(); }

// ---------------------------------------------------------------------------------------------
// Opening

void ItemShopContainer::ForEachRow(const std::function<void(const EtcShopData& row, int position)>& visit) {
    // TNT and HP rows take the entries of their type in table order, from the type's first row.
    std::map<EtcShopItemType, int> base;
    // try_emplace keeps the first index met for a type: with TNT rows 1, 2 and 3 the base stays 1
    // and the positions are 0, 1 and 2. The indexes of a type must be consecutive; a gap in them
    // would leave the same gap in the positions.
    for (const auto& [key, row] : GameDataBase::GetInstance().etcShopDatase)
        visit(row, row.index - base.try_emplace(row.type, row.index).first->second);
}

void ItemShopContainer::Init() {
    SetShown(&gameObject(), true);
    // A row chosen during an earlier showing must not be bought by a later answer.
    buyEtcShopData.reset();
    ForEachRow([this](const EtcShopData& row, int position) {
        switch (row.type) {
            case EtcShopItemType::SurvivarGacha:
                SetRowPrice(survivalGachaButton.get(), survivalGachaPrice.get(), row);
                break;
            case EtcShopItemType::BuyTNT:
                SetRowPrice(At(buyTNTButton, position), At(buyTNTPrice, position), row);
                SetLabel(At(buyTNTCount, position), VxUtil::FormatComma(row.count));
                break;
            // Only name and price are set here; the counts and the choice between the two buttons
            // come from ResetUpgradeButton below.
            case EtcShopItemType::UpgradeHP:
                SetRowPrice(At(upgradeHPEnableButton, position), At(upgradeHPEnablePrice, position), row);
                break;
            default:
                break;
        }
    });
    ResetUpgradeButton();
}

void ItemShopContainer::ResetUpgradeButton() {
    ForEachRow([this](const EtcShopData& row, int position) {
        if (row.type != EtcShopItemType::UpgradeHP) return;
        SetLabel(At(upgradeHPEnableCount, position), VxUtil::FormatComma(row.count));
        SetLabel(At(upgradeHPDisableCount, position), VxUtil::FormatComma(row.count));
        // A row past the profile's ten marks is not for sale: it shows neither state.
        const bool sold = IsUpgradeRow(row);
        // A mark of 0 or more means the upgrade is owned, a negative one that it is not. sold is
        // tested first because it also proves that the index fits the list.
        const bool bought = sold && Profile().buyCurrentHPIndex[row.index] >= 0;
        SetShown(At(upgradeHPEnableButton, position), sold && !bought);
        SetShown(At(upgradeHPDisableButton, position), bought);
    });
    // Done after the loop, when it is settled which buttons are shown.
    if (upgradeGrid) upgradeGrid->Reposition();
}

void ItemShopContainer::OnClose() { SetShown(&gameObject(), false); }

// ---------------------------------------------------------------------------------------------
// Shared by every purchase

const EtcShopData* ItemShopContainer::ClickedRow(const engine::GameObject* button) {
    // Cleared before the lookup, so a click that finds no row cannot leave an earlier choice
    // waiting for a confirmation.
    buyEtcShopData.reset();
    const std::optional<int> key = button ? StageKeyFromName(button->name()) : std::nullopt;
    if (!key) return nullptr;
    const std::map<int, EtcShopData>& rows = GameDataBase::GetInstance().etcShopDatase;
    auto found = rows.find(*key);
    if (found == rows.end()) return nullptr;
    // The row is copied and the returned pointer refers to that copy, so it holds only until the
    // next click or reset.
    buyEtcShopData = found->second;
    return &*buyEtcShopData;
}

// A row priced in both currencies needs both, and dia are not tested when gold already falls
// short. A price of 0 or less skips its test, so a row with no price in either passes.
bool ItemShopContainer::CanPay(const EtcShopData& row) {
    if (row.gold > 0 && !ShortagePrompt::CanPay({ShopData::ChargeType::_Gold, row.gold})) return false;
    return row.dia <= 0 || ShortagePrompt::CanPay({ShopData::ChargeType::_Dia, row.dia});
}

// Guards the accesses to buyCurrentHPIndex: the row's index is used directly as a position in that
// list.
bool ItemShopContainer::IsUpgradeRow(const EtcShopData& row) {
    return row.type == EtcShopItemType::UpgradeHP && row.index >= 0 &&
           row.index < static_cast<int>(Profile().buyCurrentHPIndex.size());
}

// confirm and cancel are names of methods on this object, so each must be registered in Describe.
// An empty name means that the answer calls nothing.
void ItemShopContainer::AskToBuy(const std::string& text, const char* confirm, const char* cancel) {
    PopupDialogController::Create(Text("UI_DialogTitleMessage"), text, PopupType::MB_OKCancle, &gameObject(), confirm,
                                  cancel, "", false, "");
}

void ItemShopContainer::ShowLoading(bool shown) const {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->ShowLoading(shown);
}

// ---------------------------------------------------------------------------------------------
// The card draw

void ItemShopContainer::OnClickBuySurvavalGacha(engine::GameObject* index) {
    const EtcShopData* row = ClickedRow(index);
    // The type is tested too, because the lookup accepts the key of any row in the table, not just
    // a draw.
    if (!row || row->type != EtcShopItemType::SurvivarGacha || !CanPay(*row)) return;
    AskToBuy(Debug::Format(Text("UI_BuyItemDesc"), {Text("UI_SurvivalBuyGacha")}), "BuySurvavalGacha",
             "NoBuySurvavalGacha");
}

// Acts as a click on the shop's own draw button, so a repeated draw goes through the same price
// test and question.
void ItemShopContainer::OnClickReBuySurvavalGacha() { OnClickBuySurvavalGacha(survivalGachaButton.get()); }

void ItemShopContainer::BuySurvavalGacha() {
    if (!buyEtcShopData) return;
    // Tested again: the balance may have changed while the question stood open.
    if (!CanPay(*buyEtcShopData)) return;
    StartDraw(*buyEtcShopData, false);
}

void ItemShopContainer::NoBuySurvavalGacha() { buyEtcShopData.reset(); }

void ItemShopContainer::OnClickBuySurvavalGachaAD() {
    if (!IsOnline()) {
        ShowMessage(Text("SYSTEM_MSG_UnableConnectNetwork"));
        return;
    }
    // No cancel method is needed: this question is asked without choosing a row first.
    AskToBuy(Text("UI_ShowRewardAds"), "StartBuySurvavalGachaAD", "");
}

void ItemShopContainer::StartBuySurvavalGachaAD() {
    // The free draw is always row 0's; a row chosen before (a TNT pack asked about) is dropped.
    buyEtcShopData.reset();
    const std::map<int, EtcShopData>& rows = GameDataBase::GetInstance().etcShopDatase;
    if (auto drawRow = rows.find(0); drawRow != rows.end()) buyEtcShopData = drawRow->second;
    // Tested again after the question, since the connection may have dropped while it was open.
    if (!IsOnline()) {
        ShowMessage(Text("SYSTEM_MSG_UnableConnectNetwork"));
        return;
    }
    ShowLoading(true);
    // The video can outlast this window, so both callbacks hold an engine pointer and test it
    // before use.
    engine::Ptr<ItemShopContainer> self(this);
    Port<RewardedVideos>::Get().ShowRewardBasedVideo(
        [self](AdsResult result, std::string msg) {
            if (self) self->OnAdCallback(result, std::move(msg));
        },
        [self] {
            if (self) self->SetLoading();
        });
}

void ItemShopContainer::OnAdCallback(AdsResult adResult, std::string msg) {
    if (adResult == AdsResult::Rewarded) {
        // Leaves the loading cover to AddRewardAds, which lowers it just before the draw begins.
        RunOnLobby(AddRewardAds());
        return;
    }
    ShowLoading(false);
    // Only a video that failed to load is explained; other results without a reward just lower the
    // cover.
    if (adResult == AdsResult::LoadFail)
        PopupDialogController::Create(Text("UI_VideoAdFailTitle"), Text("UI_VideoAdFailContinueGameDesc") + "\n\n" + msg,
                                      PopupType::MB_OK, nullptr, "", "", "", false, "");
}

void ItemShopContainer::SetLoading() { ShowLoading(false); }

engine::Co ItemShopContainer::AddRewardAds() {
    co_await engine::WaitForSeconds(0.5f);
    ShowLoading(false);
    BuySurvavalGachaAD();
}

void ItemShopContainer::BuySurvavalGachaAD() {
    // CanPay is not asked, since the watched video stands in for the price; the flag passes that
    // on to BuyItem.
    if (buyEtcShopData) StartDraw(*buyEtcShopData, true);
}

void ItemShopContainer::StartDraw(const EtcShopData& row, bool isAD) {
    // Closing the open panel advances revealClosings_, which stops an earlier draw still in
    // progress from changing the panel this one is about to use.
    if (IsShown(gachaDisplayPanel.get())) OnCloseGachaDisplayPanel();
    RunOnLobby(SurvavalGachaStart(row, isAD));
}

void ItemShopContainer::RunOnLobby(engine::Co sequence) {
    // On the lobby's object, so that leaving the tab mid-draw cannot drop a draw already paid for.
    MainLobbyController* lobby = MainLobbyController::_instance.get();
    // Without a lobby the sequence runs on this object instead.
    engine::Behaviour& runner = lobby ? static_cast<engine::Behaviour&>(*lobby) : *this;
    runner.StartCoroutine(std::move(sequence));
}

SurvivorCardRareType ItemShopContainer::DrawnRarity(int roll) {
    const SurvivorGachaData* drawn = GameDataBase::GetInstance().GetSurvivorGachaDataPer(roll);
    // Size has no card list, so UnownedCards returns nothing for it and the draw is refused.
    if (!drawn) return SurvivorCardRareType::Size;
    SurvivorCardRareType rarity = drawn->rareType;
    // A rarity with no unowned card moves up one step. GOLD is tested before NORMAL, so a roll
    // moves at most once: a NORMAL roll with NORMAL and GOLD both complete ends at GOLD, whose
    // empty list makes the draw refuse. An ULTRA roll has no step above it.
    if (rarity == SurvivorCardRareType::GOLD && UnownedCards(rarity).empty()) rarity = SurvivorCardRareType::ULTRA;
    if (rarity == SurvivorCardRareType::NORMAL && UnownedCards(rarity).empty()) rarity = SurvivorCardRareType::GOLD;
    return rarity;
}

std::vector<SurvivorCardData> ItemShopContainer::UnownedCards(SurvivorCardRareType rarity) {
    const GameDataBase& data = GameDataBase::GetInstance();
    const std::vector<SurvivorCardData>* list = nullptr;
    switch (rarity) {
        case SurvivorCardRareType::NORMAL: list = &data.survivorCardDatase_Normal; break;
        case SurvivorCardRareType::GOLD: list = &data.survivorCardDatase_Gold; break;
        case SurvivorCardRareType::ULTRA: list = &data.survivorCardDatase_Ultra; break;
        default: return {};
    }
    // Holds a count per card, with the card's index as the position. With counts {1, 0, 2} only
    // card 1 can still be drawn, and a card with index 3 is left out because the profile has no
    // place for it.
    const std::vector<int>& owned = Profile().survivors;
    std::vector<SurvivorCardData> cards;
    for (const SurvivorCardData& card : *list)
        if (card.index >= 0 && card.index < static_cast<int>(owned.size()) && owned[card.index] < 1) cards.push_back(card);
    return cards;
}

// row is taken by value because the coroutine outlives the call: the reference StartDraw passes on
// points into buyEtcShopData, which may be cleared or replaced during the waits.
engine::Co ItemShopContainer::SurvavalGachaStart(EtcShopData row, bool isAD) {
    ShowLoading(true);
    co_await engine::WaitForSeconds(0.5f);
    // With every card owned no number is rolled; the candidates stay empty and lead to the same
    // refusal as an exhausted rarity.
    const bool anyLeft = !UnownedCards(SurvivorCardRareType::NORMAL).empty() ||
                         !UnownedCards(SurvivorCardRareType::GOLD).empty() ||
                         !UnownedCards(SurvivorCardRareType::ULTRA).empty();
    // The rarity is settled before anything shows, so a rarity with no card left refuses the
    // draw before it is paid (a watched video gives nothing either).
    const std::vector<SurvivorCardData> candidates =
        anyLeft ? UnownedCards(DrawnRarity(engine::Random::Range(0, 100))) : std::vector<SurvivorCardData>{};
    if (candidates.empty()) {
        RefuseDraw();
        co_return;
    }
    ShowLoading(false);
    engine::GameObject* panel = gachaDisplayPanel.get();
    UIHelper::ResetForwardTweener(panel, true);
    SetShown(panel, true);
    if (panel) {
        // Hidden until the last step, so the panel's button appears only after the card has been
        // revealed.
        SetShown(Child(*panel, "Button"), false);
        for (const char* background : kReveal) SetShown(Child(*panel, background), true);
    }
    SoundManager::Instance()->PlaySFX("std_survivor_gacha");
    // Closed early (the back key, a new draw), the panel is left as closing set it: the grant
    // below still happens, but the reveal no longer plays into the panel.
    const int closingsAtOpen = revealClosings_;
    // A count and not the panel's visibility, because a new draw may show the same panel again. If
    // it was 4 at the start, closing makes it 5 and this draw stays locked out.
    const auto stillOpen = [this, closingsAtOpen] { return revealClosings_ == closingsAtOpen; };
    // The upper bound has to be exclusive: three candidates ask for Range(0, 3), and only 0 to 2
    // are valid positions.
    const SurvivorCardData card = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    co_await engine::WaitForSeconds(0.5f);

    // The first change to the profile in this sequence, so a refusal above costs nothing. It does
    // not depend on the panel still being open.
    Profile().BuyItem(ItemType::SurvivorGacha, row.index, card.index, isAD);
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) {
        lobby->UpdateUserInfo();
        // The survivor list has to pick up the new card, so it is told to rebuild.
        if (SurvivorsViewContainer* survivors = lobby->survivorsViewContainer.get()) survivors->RebuildListOnNextPage();
    }
    Port<Social>::Get().UpdateAchievementDatas();
    // Another row chosen meanwhile (a TNT pack asked about) stays chosen.
    if (buyEtcShopData && buyEtcShopData->index == row.index) buyEtcShopData.reset();
    // Fills in the card half a second before "Survivor/Success" replaces "Survivor/Ready".
    if (stillOpen()) ShowReveal(card);
    co_await engine::WaitForSeconds(0.5f);

    if (panel && stillOpen()) {
        SetShown(Child(*panel, "Survivor/Ready"), false);
        SetShown(Child(*panel, "Survivor/Success"), true);
    }
    co_await engine::WaitForSeconds(1.0f);
    // The last step, 2.5 seconds after the start: 0.5 before the rarity is settled, 0.5 before the
    // grant, 0.5 before the card appears and 1.0 before the button.
    if (panel && stillOpen()) SetShown(Child(*panel, "Button"), true);
}

void ItemShopContainer::RefuseDraw() {
    // The draw raised the loading cover before it knew whether a card was left, so it is lowered
    // here.
    ShowLoading(false);
    buyEtcShopData.reset();
    PopupDialogController::Create(Text("UI_DialogTitleMessage"), Text("UI_NoBuySurvivalGachaTitle"), PopupType::MB_OK,
                                  &gameObject(), "", "", "", false, "");
}

void ItemShopContainer::ShowReveal(const SurvivorCardData& card) {
    engine::GameObject* panel = gachaDisplayPanel.get();
    if (!panel) return;
    if (engine::GameObject* success = Child(*panel, "Survivor/Success")) {
        ShowSurvivorCard(*success, card);
        // The ray is tinted by the card's own rarity, which can be higher than the one first
        // rolled.
        if (engine::GameObject* ray = Child(*success, "Ray"))
            if (auto* texture = ray->GetComponent<engine::UITexture>()) texture->SetColor(RarityRayColor(card.rareType));
    }
    SetShown(Child(*panel, "Survivor/LightObject/LightSprite"), true);
}

void ItemShopContainer::OnCloseGachaDisplayPanel() {
    // Counted even when there is no panel, so a running draw sees the closing in either case.
    ++revealClosings_;
    engine::GameObject* panel = gachaDisplayPanel.get();
    if (!panel) return;
    // Returns the panel to its waiting look, because the next draw shows it without setting
    // "Ready" and "Success" itself.
    SetShown(Child(*panel, "Survivor/Ready"), true);
    SetShown(Child(*panel, "Survivor/Success"), false);
    for (const char* background : kReveal) SetShown(Child(*panel, background), false);
    SetShown(Child(*panel, "Survivor/LightObject/LightSprite"), false);
    UIHelper::ResetForwardTweener(panel, true);
    SetShown(panel, false);
}

// ---------------------------------------------------------------------------------------------
// TNT packs and HP upgrades

void ItemShopContainer::OnClickBuyTNT(engine::GameObject* index) {
    const EtcShopData* row = ClickedRow(index);
    if (!row || row->type != EtcShopItemType::BuyTNT || !CanPay(*row)) return;
    // The pack's text is built first and then becomes the argument of the general question.
    const std::string pack = Debug::Format(Text("UI_BuyTNTDesc"), {std::to_string(row->count)});
    AskToBuy(Debug::Format(Text("UI_BuyItemDesc"), {pack}), "BuyTNT", "NoBuyTNT");
}

void ItemShopContainer::BuyTNT() {
    if (!buyEtcShopData || !CanPay(*buyEtcShopData)) return;
    // Copied out before the reset, which destroys the stored row. Clearing it ahead of the
    // purchase means that a repeated confirmation finds nothing to buy.
    const EtcShopData row = *buyEtcShopData;
    buyEtcShopData.reset();
    Profile().BuyItem(ItemType::TNT, row.index, row.count, false);
    ShowPurchaseComplete(Debug::Format(Text("UI_BuyTNTDesc"), {std::to_string(row.count)}), "UI_BuyItemCompleteDesc");
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->UpdateUserInfo();
}

void ItemShopContainer::NoBuyTNT() { buyEtcShopData.reset(); }

void ItemShopContainer::OnClickUpgradeHP(engine::GameObject* index) {
    const EtcShopData* row = ClickedRow(index);
    // The order of the tests matters: IsUpgradeRow must hold before the row's index is used to
    // read the mark.
    if (!row || !IsUpgradeRow(*row) || Profile().buyCurrentHPIndex[row->index] >= 0 || !CanPay(*row)) return;
    AskToBuy(Debug::Format(Text("UI_UpgradeHPDesc"), {std::to_string(row->count)}), "UpgradeHP", "NoUpgradeHP");
}

void ItemShopContainer::UpgradeHP() {
    // Row type, index range and price are tested again, since the answer comes some time after the
    // click.
    if (!buyEtcShopData || !IsUpgradeRow(*buyEtcShopData) || !CanPay(*buyEtcShopData)) return;
    const EtcShopData row = *buyEtcShopData;
    buyEtcShopData.reset();
    if (Profile().buyCurrentHPIndex[row.index] >= 0) return;  // each upgrade is sold once
    Profile().BuyItem(ItemType::HP, row.index, row.count, false);
    ShowPurchaseComplete(Text("UI_UpgradeHPTitle") + " +" + VxUtil::FormatComma(row.count), "UI_BuyItemCompleteDesc");
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->UpdateUserInfo();
    // The bought row now has its mark, so this swaps its enabled button for the disabled one.
    ResetUpgradeButton();
}

void ItemShopContainer::NoUpgradeHP() { buyEtcShopData.reset(); }

// ---------------------------------------------------------------------------------------------
// Bundles

void ItemShopContainer::CheckUserPackage() { SetShown(packageButton.get(), !PackageShopContainer::OwnsEveryBundle()); }

void ItemShopContainer::OnClickPackageButton() {
    MainLobbyController* lobby = MainLobbyController::_instance.get();
    PackageShopContainer* shop = lobby ? lobby->packageShopContainer.get() : nullptr;
    if (!shop) return;
    shop->PackageShopInitialize(true, false);
    // The bundle shop is the lobby's and may call back after this container is gone, so the
    // callback holds an engine pointer and tests it.
    engine::Ptr<ItemShopContainer> self(this);
    shop->callBack = [self] {
        if (self) self->CheckUserPackage();
    };
}

// The method names given to AskToBuy must match these registered names exactly, unusual spellings
// included.
void ItemShopContainer::Describe(engine::TypeInfo<ItemShopContainer>& t) {
    t.Field("survivalGachaPrice", &ItemShopContainer::survivalGachaPrice)
        .Field("survivalGachaButton", &ItemShopContainer::survivalGachaButton)
        .Field("buyTNTButton", &ItemShopContainer::buyTNTButton)
        .Field("buyTNTPrice", &ItemShopContainer::buyTNTPrice)
        .Field("buyTNTCount", &ItemShopContainer::buyTNTCount)
        .Field("upgradeHPEnableButton", &ItemShopContainer::upgradeHPEnableButton)
        .Field("upgradeHPDisableButton", &ItemShopContainer::upgradeHPDisableButton)
        .Field("upgradeHPEnablePrice", &ItemShopContainer::upgradeHPEnablePrice)
        .Field("upgradeHPEnableCount", &ItemShopContainer::upgradeHPEnableCount)
        .Field("upgradeHPDisableCount", &ItemShopContainer::upgradeHPDisableCount)
        .Field("upgradeGrid", &ItemShopContainer::upgradeGrid)
        .Field("gachaDisplayPanel", &ItemShopContainer::gachaDisplayPanel)
        .Field("packageButton", &ItemShopContainer::packageButton)
        .Method("Init", &ItemShopContainer::Init)
        .Method("OnClose", &ItemShopContainer::OnClose)
        .Method("OnClickBuySurvavalGacha", &ItemShopContainer::OnClickBuySurvavalGacha)
        .Method("OnClickReBuySurvavalGacha", &ItemShopContainer::OnClickReBuySurvavalGacha)
        .Method("BuySurvavalGacha", &ItemShopContainer::BuySurvavalGacha)
        .Method("NoBuySurvavalGacha", &ItemShopContainer::NoBuySurvavalGacha)
        .Method("OnClickBuySurvavalGachaAD", &ItemShopContainer::OnClickBuySurvavalGachaAD)
        .Method("StartBuySurvavalGachaAD", &ItemShopContainer::StartBuySurvavalGachaAD)
        .Method("SetLoading", &ItemShopContainer::SetLoading)
        .Method("BuySurvavalGachaAD", &ItemShopContainer::BuySurvavalGachaAD)
        .Method("OnCloseGachaDisplayPanel", &ItemShopContainer::OnCloseGachaDisplayPanel)
        .Method("OnClickBuyTNT", &ItemShopContainer::OnClickBuyTNT)
        .Method("BuyTNT", &ItemShopContainer::BuyTNT)
        .Method("NoBuyTNT", &ItemShopContainer::NoBuyTNT)
        .Method("OnClickUpgradeHP", &ItemShopContainer::OnClickUpgradeHP)
        .Method("UpgradeHP", &ItemShopContainer::UpgradeHP)
        .Method("NoUpgradeHP", &ItemShopContainer::NoUpgradeHP)
        .Method("ResetUpgradeButton", &ItemShopContainer::ResetUpgradeButton)
        .Method("CheckUserPackage", &ItemShopContainer::CheckUserPackage)
        .Method("OnClickPackageButton", &ItemShopContainer::OnClickPackageButton);
}

}  // namespace game
