/*
 * Decides whether the bundle window may open, lists what is still for sale and carries a purchase
 * from the row's button to the profile. PackageShopInitialize runs the gates and calls
 * SetPackageShop, which fills the rows; a row answers with OnPurchase, and the store replies
 * through one of three callbacks. The ownership flags in the profile link these steps: granting a
 * bundle sets its flag, and the next refill leaves it out. OnClose serves both a direct close and
 * an empty list, and hides or destroys the window depending on whether the lobby holds it.
 */
#include "lobby/package_shop_container.h"

#include <ctime>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/tween_scale.h"
#include "foundation/data/game_data_base.h"
#include "foundation/profile/prefs.h"
#include "foundation/startup/common.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/ports/store.h"
#include "foundation/text/string_database.h"
#include "foundation/util/ui_helper.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/package_item_container.h"
#include "platform/platform.h"

namespace game {

namespace {

// Stored in place of a date when the choice is off; it holds letters, so it never equals a
// DateText.
constexpr const char* kNoShowCleared = "Show";

UserInfo& Profile() { return *Common::mainUserInfo; }

// An index outside the profile's flags counts as not owned.
bool Owns(const UserInfo& user, int bundleIndex) {
    return bundleIndex >= 0 && bundleIndex < static_cast<int>(user.package.size()) && user.package[bundleIndex];
}

std::string TitleOf(const PackageData& bundle) {
    return StringDatabase::GetString("PACKAGE_TITLE_" + std::to_string(bundle.index));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and the rows

std::string PackageShopContainer::DateText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, so 5 March 2024 becomes 202435. Both sides of
    // the gate's comparison must come from here.
    return std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon + 1) + std::to_string(local.tm_mday);
}

bool PackageShopContainer::OwnsEveryBundle() {
    // Bundles with isShow off count too, so this can be false while SetPackageShop finds nothing
    // to offer and closes the window. An empty table gives true.
    for (const auto& [key, bundle] : GameDataBase::GetInstance().packageDatase)
        if (!Owns(Profile(), bundle.index)) return false;
    return true;
}

bool PackageShopContainer::LobbyHoldsWindow() {
    MainLobbyController* lobby = MainLobbyController::_instance.get();
    return lobby && lobby->packageShopContainer;
}

void PackageShopContainer::PackageShopInitialize(bool fromShop, bool isDirect) {
    isFromShop = fromShop;
    if (Prefs::GetBoolean(PrefsKeys::isFirstPlay, true)) return;
    const std::string today = DateText(Common::NowTime());
    if (!isDirect && Prefs::GetString(PrefsKeys::PackageTodayNoShow, kNoShowCleared) == today) return;

    // A window made on its own has no further use and is destroyed; the lobby's stays.
    if (OwnsEveryBundle()) {
        if (!LobbyHoldsWindow()) engine::Destroy(&gameObject());
        return;
    }
    const int roll = engine::Random::Range(1, 100);
    // Chance applies only when the lobby holds the window and isFromShop is false: with a
    // probability of 30, a roll of 30 opens it and 31 does not.
    if (!isFromShop && LobbyHoldsWindow() && roll > Common::randomShowPackageProbability) return;

    SetShown(&gameObject(), true);
    // The window pops in to the scale it stands at.
    if (auto* pop = GetComponent<engine::TweenScale>()) pop->SetEndToCurrentValue();
    UIHelper::ResetForwardTweener(&gameObject(), false);
    // Runs after the window is shown, since with nothing to offer it closes the window again.
    SetPackageShop();
}

void PackageShopContainer::SetPackageShop() {
    SetShown(purchaseInfoObj.get(), Common::GetSystemLanguage() == LanguageType::Korean);
    if (!itemGrid) return;
    std::vector<int> offered;
    for (const auto& [key, bundle] : GameDataBase::GetInstance().packageDatase) {
        // A bundle beyond the profile's flags could never be marked owned, so it is not sold.
        const bool storable = bundle.index >= 0 && bundle.index < static_cast<int>(Profile().package.size());
        if (bundle.isShow && storable && !Owns(Profile(), bundle.index)) offered.push_back(key);
    }
    auto* rowTemplate = Common::ResourceLoad<engine::GameObject>(kRowTemplate);
    // The key looks the bundle up in the table; its index is a separate number that selects the
    // ownership flag.
    FillRows(*itemGrid, rowTemplate, offered, [this](engine::GameObject& row, int key) {
        if (auto* item = row.GetComponent<PackageItemContainer>())
            item->SetItem(GameDataBase::GetInstance().packageDatase.at(key), &gameObject(), "OnPurchase");
    });
    if (scrollView) scrollView->ResetPosition();
    if (offered.empty()) OnClose();
}

void PackageShopContainer::OnClose() {
    // Taken out of the member before it runs, so closing again, even from inside the callback,
    // cannot run it twice.
    std::function<void()> closed = std::move(callBack);
    callBack = nullptr;
    if (closed) closed();
    if (!LobbyHoldsWindow()) engine::Destroy(&gameObject());
    else SetShown(&gameObject(), false);
}

// ---------------------------------------------------------------------------------------------
// Buying

void PackageShopContainer::OnPurchase(const PackageData* packageData) {
    if (!packageData) return;
    purchasePackageData = *packageData;
    // A bundle can become owned while its row still shows: the refill drops it, and no payment
    // starts.
    if (Owns(Profile(), packageData->index)) {
        SetPackageShop();
        ShowMessage(StringDatabase::GetString("UI_ReBuyPackageDesc"));
        return;
    }
    StartPurchase();
}

void PackageShopContainer::StartPurchase() {
    ShowLobbyLoading(true);
    // A copy for the callbacks, as purchasePackageData may be replaced or reset before the store
    // answers. OnPurchase must have set it.
    const PackageData bundle = *purchasePackageData;
    engine::Ptr<PackageShopContainer> self(this);
    PurchaseAnswers answers;
    // A paid bundle is granted whatever became of the window meanwhile.
    answers.success = [self, bundle] {
        PurchasePackageCompleteAddItem(bundle);
        if (std::optional<ItemDetailData> detail = Port<Store>::Get().ItemDetail(bundle.itemId))
            Port<AnalyticsEvents>::Get().LogPurchase("BuyPackage", bundle.itemId, detail->itemPrice, detail->itemCurrency);
        // The window's part comes last and only if the object still exists.
        if (self) self->SuccessPurchase(bundle);
    };
    answers.fail = [self] {
        if (self) self->FailPurchase();
    };
    answers.cancel = [self] {
        if (self) self->CancelPurchase();
    };
    Port<Store>::Get().StartPurchasePackage(bundle, std::move(answers));
}

void PackageShopContainer::PurchasePackageCompleteAddItem(const PackageData& bundle) {
    UserInfo& user = Profile();
    // at throws for an index outside the flags; SetPackageShop keeps such bundles off the shelf.
    user.package.at(bundle.index) = true;
    // Stored now: a bundle whose amounts are all 0 saves nothing below.
    user.SaveData();
    if (bundle.goldvalue > 0) user.SetUserGold(bundle.goldvalue, "PackageShopGold_" + std::to_string(bundle.index));
    if (bundle.cashvalue > 0) user.SetUserCash(bundle.cashvalue, "PackageShopCash_" + std::to_string(bundle.index));
    // An amount of 0 or less grants nothing. A weapon or survivor value goes in as the second
    // argument with a 1 after it, while TNT passes 0 there and its value as the third.
    if (bundle.weaponvalue > 0) user.BuyPackageItem(ItemType::Weapon, bundle.weaponvalue, 1);
    if (bundle.survivorvalue > 0) user.BuyPackageItem(ItemType::Survivor, bundle.survivorvalue, 1);
    if (bundle.tntvalue > 0) user.BuyPackageItem(ItemType::TNT, 0, bundle.tntvalue);
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->UpdateUserInfo();
}

void PackageShopContainer::SuccessPurchase(const PackageData& bundle) {
    ShowLobbyLoading(false);
    purchasePackageData.reset();
    ShowPurchaseComplete(TitleOf(bundle), "UI_BuyDialogSuccess");
    // A hidden window is not refilled, as an empty list would run OnClose once more.
    if (IsShown(&gameObject())) SetPackageShop();
}

void PackageShopContainer::FailPurchase() {
    ShowLobbyLoading(false);
    ShowMessage(StringDatabase::GetString(IsOnline() ? "UI_PurchaseFail" : "SYSTEM_MSG_UnableConnectNetwork"));
    purchasePackageData.reset();
}

void PackageShopContainer::CancelPurchase() {
    ShowLobbyLoading(false);
    ShowMessage(StringDatabase::GetString("UI_PurchaseCancel"));
    purchasePackageData.reset();
}

void PackageShopContainer::ShowLobbyLoading(bool shown) const {
    if (!LobbyHoldsWindow()) return;
    MainLobbyController::_instance->ShowLoading(shown);
}

// ---------------------------------------------------------------------------------------------
// The today-no-show toggle and the refund page

void PackageShopContainer::OnTodayNoShow() {
    // The check mark is the toggle's state; the stored text is not read back here.
    if (IsShown(todayNoShowCheck.get())) {
        Prefs::SetString(PrefsKeys::PackageTodayNoShow, kNoShowCleared);
        SetShown(todayNoShowCheck.get(), false);
        return;
    }
    // The device's own date, while the gate reads the tamper-resistant clock.
    Prefs::SetString(PrefsKeys::PackageTodayNoShow, DateText(platform::Current().Clock().DeviceNow()));
    SetShown(todayNoShowCheck.get(), true);
}

void PackageShopContainer::OnClickPurchaseInfoButton() { OpenRefundPolicyPage(); }

void PackageShopContainer::Describe(engine::TypeInfo<PackageShopContainer>& t) {
    t.Field("itemGrid", &PackageShopContainer::itemGrid)
        .Field("scrollView", &PackageShopContainer::scrollView)
        .Field("purchaseInfoObj", &PackageShopContainer::purchaseInfoObj)
        .Field("todayNoShow", &PackageShopContainer::todayNoShow)
        .Field("todayNoShowCheck", &PackageShopContainer::todayNoShowCheck)
        .Method("SetPackageShop", &PackageShopContainer::SetPackageShop)
        .Method("OnClose", &PackageShopContainer::OnClose)
        .Method("OnPurchase", &PackageShopContainer::OnPurchase)
        .Method("OnTodayNoShow", &PackageShopContainer::OnTodayNoShow)
        .Method("OnClickPurchaseInfoButton", &PackageShopContainer::OnClickPurchaseInfoButton);
}

}  // namespace game
