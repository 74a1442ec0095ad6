// The Store tab: the card draw (paid, or free for a rewarded video) with its reveal panel, TNT
// packs and one-time HP upgrades, and the button to the bundle shop. The lobby opens it with Init,
// hides it with OnClose, and its back key closes the reveal panel. A draw is refused before
// anything is paid when the rarity it lands on has no card left to give.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "foundation/data/shop_data.h"
#include "foundation/data/survivor_data.h"
#include "foundation/ports/rewarded_videos.h"

namespace game {

class ItemShopContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::UILabel> survivalGachaPrice;
    engine::Ptr<engine::GameObject> survivalGachaButton;
    std::vector<engine::Ptr<engine::GameObject>> buyTNTButton;
    std::vector<engine::Ptr<engine::UILabel>> buyTNTPrice;
    std::vector<engine::Ptr<engine::UILabel>> buyTNTCount;
    std::vector<engine::Ptr<engine::GameObject>> upgradeHPEnableButton;
    std::vector<engine::Ptr<engine::GameObject>> upgradeHPDisableButton;
    std::vector<engine::Ptr<engine::UILabel>> upgradeHPEnablePrice;
    std::vector<engine::Ptr<engine::UILabel>> upgradeHPEnableCount;
    std::vector<engine::Ptr<engine::UILabel>> upgradeHPDisableCount;
    engine::Ptr<engine::UIGrid> upgradeGrid;
    engine::Ptr<engine::GameObject> gachaDisplayPanel;
    engine::Ptr<engine::GameObject> packageButton;
    std::optional<EtcShopData> buyEtcShopData;

    void Init();
    void OnClose();

    // The card draw.
    void OnClickBuySurvavalGacha(engine::GameObject* index);
    void OnClickReBuySurvavalGacha();
    void BuySurvavalGacha();
    void NoBuySurvavalGacha();
    void OnClickBuySurvavalGachaAD();
    void StartBuySurvavalGachaAD();
    void OnAdCallback(AdsResult adResult, std::string msg);
    // The video's close callback: it runs only when the video never started.
    void SetLoading();
    void BuySurvavalGachaAD();
    void OnCloseGachaDisplayPanel();

    // TNT packs and HP upgrades.
    void OnClickBuyTNT(engine::GameObject* index);
    void BuyTNT();
    void NoBuyTNT();
    void OnClickUpgradeHP(engine::GameObject* index);
    void UpgradeHP();
    void NoUpgradeHP();
    void ResetUpgradeButton();

    // The bundle button shows while some bundle is not owned.
    void CheckUserPackage();
    void OnClickPackageButton();

    // The rarity a draw gives for a roll in [0, 100): the table's, stepped down once when none of
    // its cards is left (GOLD to ULTRA, NORMAL to GOLD); Size when the table has no row for it.
    static SurvivorCardRareType DrawnRarity(int roll);
    // The cards of a rarity the player owns none of, in the rarity list's order.
    static std::vector<SurvivorCardData> UnownedCards(SurvivorCardRareType rarity);

    static void Describe(engine::TypeInfo<ItemShopContainer>& t);

protected:
    void OnEnable() override;

private:
    // The draw; `row` is the row it was bought with, kept for the whole sequence.
    engine::Co SurvavalGachaStart(EtcShopData row, bool isAD);
    engine::Co AddRewardAds();
    void StartDraw(const EtcShopData& row, bool isAD);
    void RunOnLobby(engine::Co sequence);
    void ShowReveal(const SurvivorCardData& card);
    void RefuseDraw();

    // Every item-shop row with its entry's position among the arrays of its type.
    static void ForEachRow(const std::function<void(const EtcShopData& row, int position)>& visit);
    // The row a button's name names, kept in buyEtcShopData; nothing for any other name.
    const EtcShopData* ClickedRow(const engine::GameObject* button);
    // The lobby's balance test: each price the row has must be held.
    static bool CanPay(const EtcShopData& row);
    // An HP row whose mark the profile can keep.
    static bool IsUpgradeRow(const EtcShopData& row);
    void AskToBuy(const std::string& text, const char* confirm, const char* cancel);
    void ShowLoading(bool shown) const;

    int revealClosings_ = 0;  // counts the reveal panel's closings
};

}  // namespace game
