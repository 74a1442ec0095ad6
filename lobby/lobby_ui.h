// What every lobby screen shares, written once here so that no screen copies it.
//
//   Look        The lobby is drawn like the battle HUD (resources/Prefabs/UI/BattleHUD.json): the
//               atlas sprites "Panel" (windows), "Button" (sliced, tinted kButton), "Frame",
//               "Mark_Gold" / "Mark_Dia" (currencies), medals "Mark_*Skull"; the font "Bold" with a
//               Shadow effect for every text; the colours of LobbyStyle below. Templates write the
//               same values as hex ("#2b3442ff"); code that colours at run time uses LobbyStyle.
//   Prices      LobbyPrice::Of(goldPrice, diaPrice): gold when its gold price is above 0, else dia
//               when its dia price is above 0, else free. SetPriceLabel shows it ("#,##0") with
//               its currency mark.
//   Paying      ShortagePrompt::CanPay(price) (lobby/shortage_prompt.h) tests the balance and, when short, shows
//               "UI_NotEnoughGoldDesc" / "UI_NotEnoughCashDesc"; its confirm opens the
//               currency-pack shop on the missing currency's tab. Charge, grant and save through
//               UserInfo, then MainLobbyController::_instance->UpdateUserInfo().
//   Store       StorePriceText(itemId, localPriceKey): the store's price text of a product, or
//               the string table's price when the store has none (offline, unknown, a
//               placeholder). Purchases go through the store (foundation/ports/store.h).
//   Dialogs     ShowDialog(titleKey, text, listener, confirm, type, confirmLabel): the modal dialog
//               titled by a string key, its confirm run on the listener by name.
//               ShowMessage(text): the OK-only "UI_DialogTitleMessage" dialog with no listener.
//               ShowPurchaseComplete(thing, completeKey): "[00ff00]" thing "[-]", a line break and
//               "UI_BuyItemCompleteDesc" (items) or "UI_BuyDialogSuccess" (currency and bundles).
//   Network     IsOnline(): the internet is reachable. RequireNetwork(): the same, and when offline
//               it shows "SYSTEM_MSG_UnableConnectNetwork" through ShowMessage. AskWhenOnline: the
//               question before a network step, or that message.
//   Links       OpenPage(url): a page of the maker's with the platform's URL opener.
//   Lock covers SetLockCover(cover, unlockStageIndex): shown while the profile's stage is below the
//               index, with its child "UnLockStageLabel" := "UI_Stage" + " " + index.
//   Numbers     NumberFormat::Format (foundation/util/number_format.h): "#,##0" for balances and
//               amounts, "#,#" (0 is empty) for stage scores and rewards, "#,###" for daily amounts.
//   Lists       FillRows(grid, template, keys, fill): one row per key under the grid, named by the
//               key in decimal, filled by the callback, then laid out at once.
//   Cards       ShowSurvivorCard(face, card): a survivor card on any card face (list row, equip or
//               compose slot, a reveal): the pair of rarity backgrounds "<RARITY>_BG" and
//               "<RARITY>_AbilityBG", the "Icon" named by the card, "ShortPer", "LongPer",
//               "RewardPer"; RarityRayColor gives the reveal's colour of a rarity.
//   Showing     SetShown / IsShown: a screen or panel is an object shown and hidden, never a
//               new copy; each showing refills it from the profile and the tables.
//   The lobby   MainLobbyController::_instance: UpdateUserInfo (balances), SetLoading /
//               ShowLoading (the overlay), OnChargeButton (currency-pack shop by button name).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/data/shop_data.h"
#include "foundation/data/survivor_data.h"
#include "foundation/ui/popup_type.h"

namespace game {

struct LobbyStyle {
    // 0xRRGGBBAA.
    static constexpr engine::Color Hex(std::uint32_t rgba) {
        return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
                (rgba & 0xff) / 255.0f};
    }
    static constexpr const char* kFont = "Bold";
    static constexpr const char* kButtonSprite = "Button";
    static constexpr const char* kPanelSprite = "Panel";
    static constexpr const char* kGoldSprite = "Mark_Gold";
    static constexpr const char* kDiaSprite = "Mark_Dia";
    static constexpr engine::Color Background() { return Hex(0x14181eff); }
    static constexpr engine::Color Button() { return Hex(0x2b3442ff); }
    static constexpr engine::Color ButtonSelected() { return Hex(0x1d7a3aff); }
    static constexpr engine::Color Window() { return Hex(0x1b2028f2); }
    static constexpr engine::Color Text() { return Hex(0xffffffff); }
    static constexpr engine::Color TextDim() { return Hex(0xb9c0caff); }
    static constexpr engine::Color Accent() { return Hex(0xffd34dff); }
    static constexpr engine::Color Warning() { return Hex(0xff5a4aff); }
};

// A lobby item's price by the lobby's rule; nothing when both prices are 0 (free).
struct LobbyPrice {
    ShopData::ChargeType currency = ShopData::ChargeType::_Gold;
    int amount = 0;

    static std::optional<LobbyPrice> Of(int goldPrice, int diaPrice);
    static const char* SpriteOf(ShopData::ChargeType currency);
};

// "#,##0" of the price into the label; the icon (may be null) takes the currency's mark.
void SetPriceLabel(engine::UILabel& label, engine::UISprite* currencyIcon, const LobbyPrice& price);

void SetShown(engine::GameObject* object, bool shown);
// The object a widget or other part sits on; a missing part is left alone.
void SetShown(engine::Component* part, bool shown);
bool IsShown(const engine::GameObject* object);

// The price label of a store product: the store's text when the catalogue holds one, otherwise
// the text of `localPriceKey`; also the latter when offline or when the store's text is empty,
// "0.99 $" or "Error" (placeholders a store gives before it knows the price).
std::string StorePriceText(const std::string& itemId, const std::string& localPriceKey);

bool IsOnline();
// IsOnline(); when offline it also shows the no-network dialog.
bool RequireNetwork();
// Online: the OK / Cancel question titled by the string `titleKey` with the string `textKey`, its
// confirm run on `listener`; offline: the no-network dialog instead.
void AskWhenOnline(std::string_view titleKey, std::string_view textKey, engine::GameObject* listener,
                   std::string_view confirm);

// The dialog titled by the string `titleKey`; its confirm button (labelled `confirmLabel`, or the
// default label when empty) runs `confirm` on `listener`.
void ShowDialog(std::string_view titleKey, const std::string& text, engine::GameObject* listener = nullptr,
                std::string_view confirm = "", PopupType type = PopupType::MB_OK, std::string_view confirmLabel = "");
// "UI_DialogTitleMessage" with the text, OK only, no listener.
void ShowMessage(const std::string& text);
// The dialog of a finished purchase: the bought thing in green, then the string `completeKey`.
void ShowPurchaseComplete(const std::string& thing, const char* completeKey);

// A page with the platform's URL opener (the browser or the matching app).
void OpenPage(std::string_view url);
// The maker's refund-policy page.
void OpenRefundPolicyPage();

// Shows the cover exactly while the profile's current stage is below `unlockStageIndex`.
void SetLockCover(engine::GameObject* cover, int unlockStageIndex);

// Rebuilds the grid's rows from the template, one per key, named by the key; `fill` gets each new
// row and its key. Rows made earlier are destroyed first.
void FillRows(engine::UIGrid& grid, const engine::GameObject* rowTemplate, const std::vector<int>& keys,
              const std::function<void(engine::GameObject& row, int key)>& fill);

// Fills a card face (children named as above); a rarity outside the three shows no background.
void ShowSurvivorCard(engine::GameObject& face, const SurvivorCardData& card);
// The reveal's colour of a rarity: magenta ULTRA, green GOLD, grey NORMAL (white otherwise).
engine::Color RarityRayColor(SurvivorCardRareType rareType);

// The stage key an object's name carries ("12"); nothing for any other name.
std::optional<int> StageKeyFromName(std::string_view name);

// The label of a child by path ("TopBG/TitleBG/Label"); null when absent.
engine::UILabel* ChildLabel(engine::GameObject& root, std::string_view path);
engine::GameObject* Child(engine::GameObject& root, std::string_view path);

}  // namespace game
