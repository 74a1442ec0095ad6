/*
 * Holds the stateless helpers the lobby screens call for prices, dialogs, visibility, lists and
 * cards. The message helpers all end in ShowDialog, which looks up the title by key but takes its
 * body text ready-made. Child lookups return null for a missing part, and the code that fills
 * cards and covers skips such parts, so a template may leave them out.
 */
#include "lobby/lobby_ui.h"

#include <charconv>
#include <string>

#include "engine/core/transform.h"
#include "foundation/startup/common.h"
#include "foundation/startup/platform_tools_manager.h"
#include "foundation/ports/store.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "platform/platform.h"

namespace game {

// Gold wins when both prices are set: Of(500, 20) gives 500 gold, Of(0, 20) gives 20 dia, and
// Of(0, 0) gives nothing. A negative price counts as not set.
std::optional<LobbyPrice> LobbyPrice::Of(int goldPrice, int diaPrice) {
    if (goldPrice > 0) return LobbyPrice{ShopData::ChargeType::_Gold, goldPrice};
    if (diaPrice > 0) return LobbyPrice{ShopData::ChargeType::_Dia, diaPrice};
    return std::nullopt;
}

const char* LobbyPrice::SpriteOf(ShopData::ChargeType currency) {
    return currency == ShopData::ChargeType::_Gold ? LobbyStyle::kGoldSprite : LobbyStyle::kDiaSprite;
}

void SetPriceLabel(engine::UILabel& label, engine::UISprite* currencyIcon, const LobbyPrice& price) {
    label.SetText(VxUtil::FormatComma(price.amount));
    if (currencyIcon) currencyIcon->SetSpriteName(LobbyPrice::SpriteOf(price.currency));
}

std::string StorePriceText(const std::string& itemId, const std::string& localPriceKey) {
    std::optional<std::string> price = Port<Store>::Get().ItemPrice(itemId);
    // The empty optional is tested before the price is dereferenced, so the order of these
    // conditions matters.
    if (!IsOnline() || !price || price->empty() || *price == "0.99 $" || *price == "Error")
        return StringDatabase::GetString(localPriceKey);
    return *price;
}

// Without a configured platform the answer is true, so network steps are not blocked there.
bool IsOnline() { return !platform::IsConfigured() || platform::Current().Network().IsReachable(); }

bool RequireNetwork() {
    if (IsOnline()) return true;
    ShowMessage(StringDatabase::GetString("SYSTEM_MSG_UnableConnectNetwork"));
    return false;
}

void AskWhenOnline(std::string_view titleKey, std::string_view textKey, engine::GameObject* listener,
                   std::string_view confirm) {
    if (RequireNetwork())
        ShowDialog(titleKey, StringDatabase::GetString(textKey), listener, confirm, PopupType::MB_OKCancle);
}

void ShowDialog(std::string_view titleKey, const std::string& text, engine::GameObject* listener,
                std::string_view confirm, PopupType type, std::string_view confirmLabel) {
    // The dialog gets the confirm as a method name, so the listener needs a method known by
    // exactly that name.
    PopupDialogController::Create(StringDatabase::GetString(titleKey), text, type, listener, confirm, "", confirmLabel,
                                  false, "");
}

void ShowMessage(const std::string& text) { ShowDialog("UI_DialogTitleMessage", text); }

void ShowPurchaseComplete(const std::string& thing, const char* completeKey) {
    ShowMessage("[00ff00]" + thing + "[-]\n" + StringDatabase::GetString(completeKey));
}

void OpenPage(std::string_view url) {
    if (platform::IsConfigured()) platform::Current().Device().OpenUrl(std::string(url));
}

void OpenRefundPolicyPage() { OpenPage(PlatformToolsManager::kRefundPolicyUrl); }

void SetShown(engine::GameObject* object, bool shown) {
    // An object already in the wanted state is not touched, so SetActive is called only on a real
    // change. The test uses the object's own flag, not whether its parents are shown.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetShown(engine::Component* part, bool shown) {
    if (part) SetShown(&part->gameObject(), shown);
}

bool IsShown(const engine::GameObject* object) { return object && object->activeSelf(); }

void SetLockCover(engine::GameObject* cover, int unlockStageIndex) {
    if (!cover) return;
    const UserInfo* user = Common::mainUserInfo.get();
    // With an unlock index of 5, stage 4 is locked and stage 5 is open. Without a loaded profile
    // the cover is hidden.
    const bool locked = user && user->currentStageIndex < unlockStageIndex;
    SetShown(cover, locked);
    if (!locked) return;
    if (engine::UILabel* label = ChildLabel(*cover, "UnLockStageLabel"))
        label->SetText(StringDatabase::GetString("UI_Stage") + " " + std::to_string(unlockStageIndex));
}

void FillRows(engine::UIGrid& grid, const engine::GameObject* rowTemplate, const std::vector<int>& keys,
              const std::function<void(engine::GameObject& row, int key)>& fill) {
    // The old rows go even when the template is null, which leaves an empty grid.
    UIHelper::RemoveAllObjectFromGrid(grid);
    if (rowTemplate) {
        for (int key : keys) {
            engine::GameObject* row = engine::Instantiate(rowTemplate, &grid.transform());
            // The name is set before fill runs, so the callback can already read it;
            // StageKeyFromName turns such a name back into its key.
            row->SetName(std::to_string(key));
            row->transform().SetLocalScale(engine::Vector3::one());
            fill(*row, key);
        }
    }
    grid.Reposition();
}

void ShowSurvivorCard(engine::GameObject& face, const SurvivorCardData& card) {
    // All three rarities are visited, not just the card's own, so a face used again loses the
    // backgrounds of its previous card.
    for (SurvivorCardRareType rarity : {SurvivorCardRareType::NORMAL, SurvivorCardRareType::GOLD, SurvivorCardRareType::ULTRA}) {
        // The enum member's name is the prefix of the child names, as in "GOLD_BG", so renaming a
        // member breaks the link to the templates.
        const std::string name(engine::EnumName(rarity));
        SetShown(Child(face, name + "_BG"), card.rareType == rarity);
        SetShown(Child(face, name + "_AbilityBG"), card.rareType == rarity);
    }
    if (engine::GameObject* icon = Child(face, "Icon"))
        if (auto* sprite = icon->GetComponent<engine::UISprite>()) sprite->SetSpriteName(card.name);
    if (engine::UILabel* label = ChildLabel(face, "ShortPer")) label->SetText(std::to_string(card.shortPer));
    if (engine::UILabel* label = ChildLabel(face, "LongPer")) label->SetText(std::to_string(card.longPer));
    if (engine::UILabel* label = ChildLabel(face, "RewardPer")) label->SetText(std::to_string(card.rewardPer));
}

engine::Color RarityRayColor(SurvivorCardRareType rareType) {
    switch (rareType) {
        case SurvivorCardRareType::ULTRA: return VxUtil::ColorPercentFromBinary(255, 0, 216, 255);
        case SurvivorCardRareType::GOLD: return VxUtil::ColorPercentFromBinary(19, 255, 0, 255);
        case SurvivorCardRareType::NORMAL: return VxUtil::ColorPercentFromBinary(131, 131, 131, 255);
        default: return engine::Color::white();
    }
}

std::optional<int> StageKeyFromName(std::string_view name) {
    int key = -1;
    const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), key);
    // The whole name has to be one non-negative number that fits an int. "12" gives 12 and "007"
    // gives 7; "12a" stops before the end, "-1" is below zero, and "+5" or an overflowing number
    // fails to parse.
    if (name.empty() || failure != std::errc() || end != name.data() + name.size() || key < 0) return std::nullopt;
    return key;
}

engine::GameObject* Child(engine::GameObject& root, std::string_view path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

engine::UILabel* ChildLabel(engine::GameObject& root, std::string_view path) {
    // Null covers both cases: no child at the path, or a child without a label.
    engine::GameObject* child = Child(root, path);
    return child ? child->GetComponent<engine::UILabel>() : nullptr;
}

}  // namespace game
