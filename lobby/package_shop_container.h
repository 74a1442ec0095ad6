// The bundle shop window: one row per offered bundle the player does not own yet, each bought
// once through the store. The Store tab opens it; it closes by itself once nothing is left to
// sell, and the lobby's back key closes it. A completed purchase marks the bundle owned and
// grants its gold, dia, weapon, survivor card and TNT, also when its answer comes after the
// window was closed.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_scroll_view.h"
#include "foundation/data/shop_data.h"

namespace game {

class PackageShopContainer : public engine::Behaviour {
public:
    static constexpr const char* kRowTemplate = "Prefabs/UI/PackageItemContainer";

    engine::Ptr<engine::UIGrid> itemGrid;
    engine::Ptr<engine::UIScrollView> scrollView;
    std::optional<PackageData> purchasePackageData;
    bool isFromShop = false;
    engine::Ptr<engine::GameObject> purchaseInfoObj;
    engine::Ptr<engine::GameObject> todayNoShow;
    engine::Ptr<engine::GameObject> todayNoShowCheck;
    // Run once when the window closes (the Store tab refreshes its bundle button).
    std::function<void()> callBack;

    // Opens the window unless the first play, today's no-show choice or an empty shelf says no.
    void PackageShopInitialize(bool isFromShop, bool isDirect);
    void SetPackageShop();
    void OnClose();

    // A row's buy request, sent by name with the row's bundle.
    void OnPurchase(const PackageData* packageData);
    void OnTodayNoShow();
    void OnClickPurchaseInfoButton();

    // Every row of the bundle table is marked owned in the profile.
    static bool OwnsEveryBundle();
    // The bundle's contents into the profile: owned first, and stored at once.
    static void PurchasePackageCompleteAddItem(const PackageData& bundle);
    // The today-no-show text of a date: year, month and day in decimal without leading zeros.
    static std::string DateText(std::chrono::system_clock::time_point time);

    static void Describe(engine::TypeInfo<PackageShopContainer>& t);

private:
    void StartPurchase();
    void SuccessPurchase(const PackageData& bundle);
    void FailPurchase();
    void CancelPurchase();
    void ShowLobbyLoading(bool shown) const;
    // The lobby keeps this window in its scene; otherwise it was made on its own.
    static bool LobbyHoldsWindow();
};

}  // namespace game
