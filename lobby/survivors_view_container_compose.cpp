// The COMPOSE page of the Survivor tab: two inputs filled from the list, the start button with its
// gold price, the roll against the compose table, and the reveal panel.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/ui_texture.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/text/string_database.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "foundation/util/ui_helper.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/shortage_prompt.h"
#include "lobby/survivors_view_container.h"
#include "lobby/survivors_view_item_container.h"

namespace game {

namespace {

// The wait only paces the reveal: OnComposeStart draws the roll before it, so this length has no
// bearing on the outcome.
constexpr float kRollSeconds = 0.5f;

// The row of the compose table that the first input's rarity picks; the second plays no part.
std::optional<SurvivorComposeDataType> ComposeRowOf(SurvivorCardRareType first) {
    // A NORMAL first card combined with an ULTRA second one is rolled on Normal_Normal; swapping
    // the two inputs rolls on Ultra_Ultra. A rarity without a row gives nullopt, which
    // OnComposeStart takes as a reason to stop before anything is spent.
    switch (first) {
        case SurvivorCardRareType::NORMAL: return SurvivorComposeDataType::Normal_Normal;
        case SurvivorCardRareType::GOLD: return SurvivorComposeDataType::Gold_Gold;
        case SurvivorCardRareType::ULTRA: return SurvivorComposeDataType::Ultra_Ultra;
        default: return std::nullopt;
    }
}

// The thresholds are cumulative: the first one the roll does not exceed wins, none is a failure.
std::optional<SurvivorCardRareType> RolledRarity(const SurvivorComposeData& row, int roll) {
    // The tests must run from rarest to commonest. With thresholds of 5, 30 and 80, a roll of 4
    // gives ULTRA, 20 passes 5 and gives GOLD, 75 gives NORMAL and 90 fails. Testing normalPer
    // first would turn the 4 and the 20 into NORMAL too.
    if (row.ultraPer >= roll) return SurvivorCardRareType::ULTRA;
    if (row.goldPer >= roll) return SurvivorCardRareType::GOLD;
    if (row.normalPer >= roll) return SurvivorCardRareType::NORMAL;
    return std::nullopt;
}

// The confirm argument is the name of a method on the listener, not a function pointer, so
// renaming that method also means changing the string passed here. An empty name leaves the dialog
// as a plain message.
void ShowDialog(std::string_view textKey, PopupType type, engine::GameObject* listener, std::string_view confirm) {
    PopupDialogController::Create(StringDatabase::GetString("UI_DialogTitleMessage"), StringDatabase::GetString(textKey),
                                  type, listener, confirm, "", "", false, "");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The inputs

void SurvivorsViewContainer::SetComposeSlot(int index, const SurvivorCardData* card) {
    // Only the two inputs store card data; the result slot, index 2, just gets its face drawn. A
    // null card clears the picture and leaves the stored data as it was, so
    // equipComposeItemContainer is what tells whether an input is filled.
    if (card && index < kComposeInputs) selectComposeSurvivorCardData[index] = *card;
    engine::GameObject* slot = index >= 0 && index < static_cast<int>(composeSurvivors.size()) ? composeSurvivors[index].get() : nullptr;
    if (!slot) return;
    engine::GameObject* face = Child(*slot, "Current");
    SetShown(face, card != nullptr);
    SetShown(Child(*slot, "NonCurrent"), card == nullptr);
    if (card && face) ShowSurvivorCard(*face, *card);
}

// A click always moves the highlight to the clicked input, but it takes a card back only when the
// input's face is showing. The result slot is turned away first because it has no list row to give
// back.
void SurvivorsViewContainer::OnClickComposeSlot(engine::GameObject* slot) {
    if (!slot || (composeSurvivors.size() > kResultSlot && slot == composeSurvivors[kResultSlot].get())) return;
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(composeSurvivors.size()); ++i) {
        engine::GameObject* input = composeSurvivors[i].get();
        if (!input) continue;
        SetShown(Child(*input, "SelectLine"), input == slot);
        if (input == slot) chosen = i;
    }
    // The object clicked is not one of the compose slots, so the former choice stays.
    if (chosen < 0) return;
    selectComposeSlotNo = chosen;
    if (!IsShown(Child(*slot, "Current"))) return;
    // Its card goes back to the list.
    if (SurvivorsViewItemContainer* row = equipComposeItemContainer[chosen].get()) SetShown(&row->gameObject(), true);
    // The row has to be shown before this pointer is dropped, since nothing else here remembers
    // which row belongs to the input. UpdateComposeButton must follow, because it reads these
    // pointers to decide whether the start button shows.
    equipComposeItemContainer[chosen] = nullptr;
    SetComposeSlot(chosen, nullptr);
    SetShown(composeEquipButton.get(), false);
    UpdateComposeButton();
    StartCoroutine(ResetList());
}

void SurvivorsViewContainer::OnComposeEquipButton() {
    // The selection is a copy and can outlast ownership of the card, so the profile's count is
    // asked again before the card goes into an input.
    if (!selectSurvivorCardData || Profile().survivors[selectSurvivorCardData->index] <= 0) return;
    int input = -1;
    // The first input whose face is hidden is taken. With the first filled and the second empty
    // this gives 1; with both filled it stays -1 and the click does nothing.
    for (int i = 0; i < kComposeInputs && input < 0; ++i)
        if (i < static_cast<int>(composeSurvivors.size()) && composeSurvivors[i] && !IsShown(Child(*composeSurvivors[i], "Current")))
            input = i;
    if (input < 0) return;
    selectComposeSlotNo = input;
    const SurvivorCardData card = *selectSurvivorCardData;
    SetComposeSlot(input, &card);
    if (SurvivorsViewItemContainer* previous = equipComposeItemContainer[input].get()) SetShown(&previous->gameObject(), true);
    // A card sits in one input at most: its row leaves the list while it is there.
    equipComposeItemContainer[input] = beforSurvivorsViewItemContainer;
    if (SurvivorsViewItemContainer* row = beforSurvivorsViewItemContainer.get()) SetShown(&row->gameObject(), false);
    SetShown(composeEquipButton.get(), false);
    UpdateComposeButton();
    StartCoroutine(ResetList());
}

// The start button needs a row in both inputs. Call this after each change of
// equipComposeItemContainer, or the button shows the former state.
void SurvivorsViewContainer::UpdateComposeButton() {
    SetShown(composeButton.get(), equipComposeItemContainer[0] && equipComposeItemContainer[1]);
    if (composeSurvivorPanelGrid) {
        composeSurvivorPanelGrid->SetEnabled(true);
        composeSurvivorPanelGrid->Reposition();
    }
}

// Rows must already be shown or hidden when this starts, because the grid is laid out once, before
// the wait. The scroll position is set back twice, at once and again 0.3 seconds later.
engine::Co SurvivorsViewContainer::ResetList() {
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
    co_await engine::WaitForSeconds(kRefreshSeconds);
    if (scrollView) scrollView->ResetPosition();
}

// ---------------------------------------------------------------------------------------------
// The start

void SurvivorsViewContainer::OnComposeButton() {
    // This repeats the condition under which UpdateComposeButton shows the button, so a call that
    // arrives while an input is empty opens no dialog.
    if (!equipComposeItemContainer[0] || !equipComposeItemContainer[1]) return;
    if (!ShortagePrompt::CanPay({ShopData::ChargeType::_Gold, GameDataBase::GetInstance().survivorComposePrice})) return;
    ShowDialog("UI_BuySurvivorComposeDesc", PopupType::MB_OKCancle, &gameObject(), "BuyCompose");
}

void SurvivorsViewContainer::BuyCompose() {
    // The balance may have changed while the dialog asked; the compose would otherwise be had
    // for whatever gold is left.
    if (!equipComposeItemContainer[0] || !equipComposeItemContainer[1]) return;
    if (!ShortagePrompt::CanPay({ShopData::ChargeType::_Gold, GameDataBase::GetInstance().survivorComposePrice})) return;
    StartCoroutine(OnComposeStart());
}

// The path is relative to the reveal panel, with slashes between child names. The result is null
// when the panel is not set, so callers that read a component test it first.
engine::GameObject* SurvivorsViewContainer::RevealPart(std::string_view path) const {
    return composeDisplayPanel ? Child(*composeDisplayPanel, path) : nullptr;
}

// The list holds nine entries, the ray and four pieces for each of the two inputs. It is built
// anew on each call and may contain nulls.
std::vector<engine::GameObject*> SurvivorsViewContainer::RevealBackdrop() const {
    std::vector<engine::GameObject*> parts = {RevealPart("Survivor/ReadyRay")};
    for (int input = 1; input <= kComposeInputs; ++input)
        for (int piece = 1; piece <= 4; ++piece)
            parts.push_back(RevealPart("Survivor/Ready_" + std::to_string(input) + "/ComposeBG_" + std::to_string(piece)));
    return parts;
}

// Runs for a won and a lost roll alike, after a won card has been granted. That card cannot be
// among the inputs zeroed here, because the draw takes only cards with no count while an input
// needed one to be filled.
void SurvivorsViewContainer::SpendComposeInputs(int price) {
    UserInfo& user = Profile();
    for (const std::optional<SurvivorCardData>& input : selectComposeSurvivorCardData)
        if (input) user.survivors[input->index] = 0;
    // The counts are zeroed before this call because it also saves them; in the other order the
    // saved profile would still hold the used cards.
    user.SetUserGold(-price, "SurvivorCompose");  // stores the new counts too
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->UpdateUserInfo();
    // The request for a rebuild has to come before the page call below, which is what acts on it.
    RebuildListOnNextPage();
    OnTapButton(tapButton.size() > 1 ? tapButton[1].get() : nullptr);
}

// The order is roll, grant, spend, then reveal. The loading cover goes up and the panel's Button
// part is hidden at the start, and each of the three ways out undoes both.
engine::Co SurvivorsViewContainer::OnComposeStart() {
    const GameDataBase& data = GameDataBase::GetInstance();
    const int price = data.survivorComposePrice;
    const std::optional<SurvivorCardData> first = selectComposeSurvivorCardData[0];
    ShowLoading(true);
    SetShown(RevealPart("Button"), false);
    for (int input = 0; input < kComposeInputs; ++input)
        if (engine::GameObject* face = RevealPart("Survivor/Ready_" + std::to_string(input + 1)))
            if (selectComposeSurvivorCardData[input]) ShowSurvivorCard(*face, *selectComposeSurvivorCardData[input]);
    const std::optional<SurvivorComposeDataType> rowType = first ? ComposeRowOf(first->rareType) : std::nullopt;
    if (!rowType) {
        ShowLoading(false);
        SetShown(RevealPart("Button"), true);
        co_return;
    }
    // The number is fixed before the first wait, so nothing that happens during the pause can
    // change it.
    const int roll = engine::Random::Range(1, 100);
    const SurvivorComposeData& row = data.GetSurvivorComposeData(*rowType);
    co_await engine::WaitForSeconds(kRollSeconds);

    const std::optional<SurvivorCardRareType> rarity = RolledRarity(row, roll);
    std::optional<SurvivorCardData> result;
    if (rarity) {
        std::vector<const SurvivorCardData*> candidates;
        const int cardCount = static_cast<int>(data.survivorCardDatase.size());
        for (int key = 0; key < cardCount; ++key) {
            const SurvivorCardData* card = data.GetSurvivorCardData(key);
            // Only cards the player does not own can be won. If GOLD is rolled and each gold card
            // is already owned, the list stays empty and the attempt ends below without cost.
            if (card->rareType == *rarity && Profile().survivors[card->index] <= 0) candidates.push_back(card);
        }
        if (candidates.empty()) {
            // Nothing is used up: the inputs, the gold and the start button stay for another try.
            ShowLoading(false);
            ShowDialog("UI_FailSurvivorCompose", PopupType::MB_OK, &gameObject(), "");
            SetShown(RevealPart("Button"), true);
            co_return;
        }
        result = *candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
        // The card is granted before the inputs are spent, so the save made while spending already
        // includes it.
        Profile().BuyItem(ItemType::Survivor, result->index, 1, false);
    }
    SpendComposeInputs(price);

    // The success face is filled while it is still hidden, so it never appears with the card of an
    // earlier compose.
    if (result) {
        if (engine::GameObject* success = RevealPart("Survivor/Success")) {
            ShowSurvivorCard(*success, *result);
            if (engine::GameObject* ray = RevealPart("Survivor/Success/Ray"))
                if (auto* texture = ray->GetComponent<engine::UITexture>()) texture->SetColor(RarityRayColor(result->rareType));
        }
    }
    co_await engine::WaitForSeconds(0.5f);
    ShowLoading(false);
    // The tweens are rewound before the panel is shown, so its opening animation starts from the
    // beginning.
    UIHelper::ResetForwardTweener(composeDisplayPanel.get(), true);
    SetShown(composeDisplayPanel.get(), true);
    SoundManager::Instance()->PlaySFX(kComposeSound);
    // A failure is paced more slowly: from the spending to the button's return a success takes 0.5
    // + 0.5 + 0.5 + 0.7 + 1.0 = 3.2 seconds, a failure 0.5 + 1.0 + 0.8 + 0.9 + 1.0 = 4.2.
    co_await engine::WaitForSeconds(result ? 0.5f : 1.0f);
    for (engine::GameObject* part : RevealBackdrop()) SetShown(part, true);
    co_await engine::WaitForSeconds(result ? 0.5f : 0.8f);
    SetShown(RevealPart("Survivor/LightSprite"), true);
    if (result) {
        co_await engine::WaitForSeconds(0.7f);
        SetShown(RevealPart("Survivor/Success"), true);
        SetComposeSlot(kResultSlot, &*result);
    } else {
        co_await engine::WaitForSeconds(0.9f);
        for (engine::GameObject* part : RevealBackdrop()) UIHelper::ResetReverseTweener(part, true);
        SetShown(RevealPart("Survivor/Fail"), true);
    }
    co_await engine::WaitForSeconds(1.0f);
    SetShown(RevealPart("Button"), true);
}

// OnComposeStart only switches these parts on, so they must be hidden here; otherwise the next
// reveal would open with the last outcome already visible.
void SurvivorsViewContainer::OnCloseComposeDisplayPanel() {
    for (const char* part : {"Survivor/Success", "Survivor/Fail", "Survivor/LightSprite"}) SetShown(RevealPart(part), false);
    for (engine::GameObject* part : RevealBackdrop()) SetShown(part, false);
    UIHelper::ResetForwardTweener(composeDisplayPanel.get(), true);
    SetShown(composeDisplayPanel.get(), false);
}

}  // namespace game
