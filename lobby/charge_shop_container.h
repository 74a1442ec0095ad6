// The currency-pack shop window (foundation/ports/charge_shop_window.h): dia packs bought through
// the store, gold packs bought with dia, one tab per ShopData::ChargeType. SetShopData is the one
// way to open it; the close listener is told once by name when it closes. The lobby keeps one
// window (hidden on close); the battle makes its own from "Prefabs/UI/ChargeShopContainer"
// (destroyed on close). A store answer that comes after the window closed still grants the dia
// and leaves the window alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "foundation/data/shop_data.h"
#include "foundation/ports/charge_shop_window.h"

namespace game {

class ChargeShopContainer : public ChargeShopWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/ChargeShopContainer";
    static constexpr const char* kRowTemplate = "Prefabs/UI/ChargeItemContainer";

    engine::Ptr<engine::UIGrid> itemGrid;
    engine::Ptr<engine::UIScrollView> scrollView;
    engine::Ptr<engine::UILabel> goldLabel;
    engine::Ptr<engine::UILabel> cashLabel;
    std::vector<engine::Ptr<engine::GameObject>> mainButtons;  // by ChargeType: "_Dia", "_Gold"
    engine::Ptr<engine::GameObject> loadingTopPanel;
    ShopData::ChargeType chargeType = ShopData::ChargeType::_Dia;
    engine::Ptr<engine::GameObject> eventListenerObject;
    std::string listenerFuncName;
    std::optional<ShopData> purchaseShopData;
    bool objDestroy = false;
    engine::Ptr<engine::GameObject> purchaseInfoObj;

    void SetShopData(ShopData::ChargeType type, engine::GameObject* listener, std::string funcName,
                     bool destroy) override;
    void OnSelectedMainTab(engine::GameObject* selectedTab);
    void SetItems();
    // A row's buy request, sent by name with the row's pack.
    void OnPurchase(const ShopData* shopData);
    void UpdateUserCoin();
    // Reopens on the dia tab with the same close listener (a gold pack's dia ran short).
    void ShowDiaTab();
    // Tells the close listener once, then hides or destroys the window.
    void OnClose() override;
    void OnClickPurchaseInfoButton();

    // "UI_NotEnoughCashDesc"; confirming runs `confirmMethod` of `listener` (to the dia tab).
    static void ShowCashShortage(engine::GameObject* listener, const char* confirmMethod);

    static void Describe(engine::TypeInfo<ChargeShopContainer>& t);

protected:
    void Awake() override;

private:
    void _SetShopData();
    void BuyGoldPack(const ShopData& pack);
    void StartPurchase();
    // The answers touch the window only while the showing that asked is still open.
    bool StillShowing(int showing) const { return showing == showing_ && IsShowing(); }
    bool IsShowing() const;
    void EndPurchase();
    void ShowTab();
    // The lobby's balances when there is a lobby, then the window's own.
    static void RefreshBalances(ChargeShopContainer* window);

    int showing_ = 0;  // counts the closings
};

}  // namespace game
