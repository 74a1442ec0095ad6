/*
 * Runs a two-page card screen: one page fills the player's slots, the other feeds the compose
 * slots, and both share one scroll list of rows. OnTapButton switches pages and starts SetList,
 * which either rebuilds the rows or just shows and hides existing ones. A row click comes back
 * through OnClickItem, which equips or composes depending on tapType. The profile's
 * currentSurvivors is the saved truth, with a negative number for an empty slot;
 * userCurrentSurvivorCardData mirrors it with card data. Slot changes therefore go to the profile
 * first, then to the slot's picture, the totals and the list.
 */
#include "lobby/survivors_view_container.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/util/number_format.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/survivors_view_item_container.h"

namespace game {

namespace {

// Gives null for an index past the end as well as for an unset entry, so a partly filled list
// needs no separate size check. A negative int cast to size_t is huge and also ends as null.
template <class T>
T* At(const std::vector<engine::Ptr<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

std::optional<SurvivorCardData> CardOf(int cardIndex) {
    const GameDataBase& data = GameDataBase::GetInstance();
    // A slot naming no card row counts as empty, as it does for the battle's totals.
    if (cardIndex < 0 || !data.survivorCardDatase.contains(cardIndex)) return std::nullopt;
    return *data.GetSurvivorCardData(cardIndex);
}

// The sort arrow's turn: the quaternion (0, 0, z, 1) made unit length.
engine::Quaternion ArrowTurn(float z) {
    // z is not an angle in degrees: the turn is 2 * atan(z). ArrowTurn(180) gives about 179.4
    // degrees and ArrowTurn(100) about 178.9, both close to a half turn.
    const float length = std::sqrt(z * z + 1.0f);
    return {0, 0, z / length, 1.0f / length};
}

// The cast cuts the fraction off instead of rounding, so 12.9 shows as "12 %".
std::string Percent(float total) { return std::to_string(static_cast<int>(total)) + " %"; }

}  // namespace

// Dereferenced without a check, so Common::mainUserInfo must be set before this screen is used.
UserInfo& SurvivorsViewContainer::Profile() { return *Common::mainUserInfo; }

// Meant for real card indexes: asked about -1, it would answer true as soon as one slot is empty.
bool SurvivorsViewContainer::IsEquippedCard(int cardIndex) {
    const std::vector<int>& slots = Profile().currentSurvivors;
    return std::find(slots.begin(), slots.end(), cardIndex) != slots.end();
}

// Counts filled slots by sign alone, without looking the card up. SetList uses the count to stop
// its row loops early.
int SurvivorsViewContainer::EquippedCount() {
    const std::vector<int>& slots = Profile().currentSurvivors;
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](int card) { return card >= 0; }));
}

void SurvivorsViewContainer::ShowLoading(bool shown) {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->ShowLoading(shown);
}

// ---------------------------------------------------------------------------------------------
// Opening and the page switch

void SurvivorsViewContainer::Init() {
    SetShown(abilityInfoObject.get(), false);
    SetShown(&gameObject(), true);
    beforSurvivorsViewItemContainer = nullptr;
    if (composeButton)
        if (engine::UILabel* price = ChildLabel(*composeButton, "Price"))
            price->SetText(NumberFormat::Format(GameDataBase::GetInstance().survivorComposePrice, "#,##0"));
    OnTapButton(At(tapButton, 0));
    sortChange = 0;
    if (sortSprite) sortSprite->transform().SetLocalRotation(ArrowTurn(180));
}

void SurvivorsViewContainer::OnClose() { SetShown(&gameObject(), false); }

// Clearing selectTapButton matters as much as the flag: OnTapButton ignores a tap on the page
// already selected, so without it the rebuild would wait until the player changed to the other
// page.
void SurvivorsViewContainer::RebuildListOnNextPage() {
    selectTapButton = nullptr;
    isListReset = true;
}

void SurvivorsViewContainer::OnTapButton(engine::GameObject* button) {
    if (button == selectTapButton.get()) return;
    selectSurvivorCardData.reset();
    SetShown(equipButton.get(), false);
    SetShown(composeEquipButton.get(), false);
    SetShown(composeButton.get(), false);
    // The old row is unmarked before the list changes, and the pointer is dropped so that a later
    // click doesn't reach back to a row from the previous page.
    if (SurvivorsViewItemContainer* before = beforSurvivorsViewItemContainer.get()) before->NonSelectItem();
    beforSurvivorsViewItemContainer = nullptr;

    // The test for a null button is needed because At also gives null when tapButton is too short,
    // and two nulls would compare equal and choose a page.
    const bool current = button && button == At(tapButton, 0);
    const bool compose = button && button == At(tapButton, 1);
    if (current || compose) {
        selectTapButton = button;
        tapType = current ? TapType::CURRENT : TapType::COMPOSE;
        SetShown(At(survivorsPanel, 0), current);
        SetShown(At(survivorsPanel, 1), compose);
        for (size_t page = 0; page < 2; ++page) {
            engine::GameObject* tab = At(tapButton, page);
            if (!tab) continue;
            // True for the tab of the chosen page. On the compose page `current` is false, so tab
            // 0 gives true == false, not chosen, and tab 1 gives false == false, chosen.
            const bool chosen = (page == 0) == current;
            SetShown(Child(*tab, "Select"), chosen);
            SetShown(Child(*tab, "NonSelect"), !chosen);
        }
    }
    if (current) {
        // The slots are read again from the profile on entering the page, so changes made
        // elsewhere show up. A slot whose card has no data row is drawn as empty.
        for (int i = 0; i < UserInfo::kSurvivorSlots; ++i) {
            userCurrentSurvivorCardData[i] = CardOf(Profile().currentSurvivors[i]);
            SetCurrentSlot(i, userCurrentSurvivorCardData[i] ? &*userCurrentSurvivorCardData[i] : nullptr);
        }
        SetAbility();
    } else if (compose) {
        // The compose page starts with no inputs. The loop runs up to and including kResultSlot,
        // so an old result is wiped too, and then the first slot is handed to OnClickComposeSlot.
        equipComposeItemContainer = {};
        for (int i = 0; i <= kResultSlot; ++i) SetComposeSlot(i, nullptr);
        OnClickComposeSlot(At(composeSurvivors, 0));
    }
    // The flag is taken and cleared before the coroutine starts, so one request leads to one
    // rebuild and later page switches use the cheaper refresh.
    const bool rebuild = isListReset;
    isListReset = false;
    StartCoroutine(SetList(rebuild));
}

// ---------------------------------------------------------------------------------------------
// The CURRENT page

void SurvivorsViewContainer::SetCurrentSlot(int index, const SurvivorCardData* card) {
    // A null card means an empty slot: the "NonCurrent" child is shown in place of "Current".
    // OnClickCurrentSlot later reads the visibility of "Current" to tell whether the slot is
    // filled, so the two must stay in step.
    engine::GameObject* slot = At(currentSurvivors, static_cast<size_t>(index));
    if (!slot) return;
    engine::GameObject* face = Child(*slot, "Current");
    SetShown(face, card != nullptr);
    SetShown(Child(*slot, "NonCurrent"), card == nullptr);
    if (card && face) ShowSurvivorCard(*face, *card);
}

void SurvivorsViewContainer::SetAbility() {
    GameManager* manager = GameManager::Instance();
    // The totals are recomputed before the labels read them; callers update the profile's slots
    // before coming here.
    manager->SetTotalUserCurrentSurvivorsData();
    if (abilityShooterLabel) abilityShooterLabel->SetText(Percent(manager->totalSurvivorsShortPer));
    if (abilityMeleeLabel) abilityMeleeLabel->SetText(Percent(manager->totalSurvivorsLongPer));
    if (abilityBoostLabel) abilityBoostLabel->SetText(Percent(manager->totalSurvivorsRewardPer));
}

// Reached from a row's click and again from OnEquipButton after it has filled a slot. The second
// pass finds the card equipped, skips OnEquipButton and so ends the recursion. With no free slot,
// OnEquipButton returns early and the card is merely selected.
void SurvivorsViewContainer::OnClickItem(const SurvivorCardData& clicked, SurvivorsViewItemContainer& row) {
    const SurvivorCardData card = clicked;  // the row may be rebuilt below
    if (SurvivorsViewItemContainer* before = beforSurvivorsViewItemContainer.get()) before->NonSelectItem();
    beforSurvivorsViewItemContainer = &row;
    selectSurvivorCardData = card;
    if (tapType == TapType::CURRENT) {
        if (!IsEquippedCard(card.index)) OnEquipButton();
    } else {
        // The previous result is cleared before the clicked card is put in as a new input.
        SetComposeSlot(kResultSlot, nullptr);
        OnComposeEquipButton();
        if (composeSurvivorPanelGrid) composeSurvivorPanelGrid->Reposition();
    }
    // Rows are matched by card index rather than by comparing with `row`, because equipping starts
    // a list rebuild and the clicked row may no longer be the one that shows this card.
    for (const engine::Ptr<SurvivorsViewItemContainer>& listed : survivorsViewItemContainers) {
        if (!listed) continue;
        if (listed->survivorCardData.index == card.index) listed->SelectItem();
        else listed->NonSelectItem();
    }
}

void SurvivorsViewContainer::OnEquipButton() {
    // Needs a selected card that the player owns at least once; the selection is tested first
    // because the count is looked up through it.
    if (!selectSurvivorCardData || Profile().survivors[selectSurvivorCardData->index] <= 0) return;
    std::vector<int>& slots = Profile().currentSurvivors;
    // The first negative entry is the free slot. With slots beginning 4, -1, the card goes into
    // index 1 and selectCurrentSlotNo becomes 1. When no entry is negative nothing is changed or
    // saved.
    const auto free = std::find_if(slots.begin(), slots.end(), [](int card) { return card < 0; });
    if (free == slots.end()) return;
    const SurvivorCardData card = *selectSurvivorCardData;
    selectCurrentSlotNo = static_cast<int>(free - slots.begin());
    *free = card.index;
    Profile().SaveData();
    userCurrentSurvivorCardData[selectCurrentSlotNo] = card;
    SetCurrentSlot(selectCurrentSlotNo, &card);
    SetAbility();
    SetShown(equipButton.get(), false);
    // A full rebuild, since the card's row has to move to the equipped ones at the front and take
    // their name "0".
    StartCoroutine(SetList(true));
    if (SurvivorsViewItemContainer* before = beforSurvivorsViewItemContainer.get()) OnClickItem(card, *before);
}

// Selects the tapped slot and removes the line from the others. A tap on a filled slot also
// empties it, while a tap on an empty one does nothing more.
void SurvivorsViewContainer::OnClickCurrentSlot(engine::GameObject* slot) {
    for (int i = 0; i < UserInfo::kSurvivorSlots; ++i) {
        engine::GameObject* equipSlot = At(currentSurvivors, static_cast<size_t>(i));
        if (!equipSlot) continue;
        if (equipSlot != slot) {
            SetShown(Child(*equipSlot, "SelectLine"), false);
            continue;
        }
        selectCurrentSlotNo = i;
        SetShown(Child(*equipSlot, "SelectLine"), true);
        if (!IsShown(Child(*equipSlot, "Current"))) continue;
        // -1 marks the slot empty, and it is saved at once. The rebuild below then lists the card
        // among the unequipped ones if the player still owns it.
        Profile().currentSurvivors[i] = -1;
        Profile().SaveData();
        userCurrentSurvivorCardData[i].reset();
        SetCurrentSlot(i, nullptr);
        SetAbility();
        StartCoroutine(SetList(true));
    }
}

// ---------------------------------------------------------------------------------------------
// The list

std::string SurvivorsViewContainer::RowNameOf(const SurvivorCardData& card, bool equipped) const {
    // The row's name is its sort key. Equipped cards get "0", ahead of the rare types; with
    // sortChange set, ULTRA and NORMAL trade keys. OnRareSort swaps the names "1" and "3" on
    // existing rows, so these two types must have the values 1 and 3 for both ways to agree.
    if (equipped) return "0";
    int key = static_cast<int>(card.rareType);
    if (sortChange > 0 && key == static_cast<int>(SurvivorCardRareType::ULTRA)) key = static_cast<int>(SurvivorCardRareType::NORMAL);
    else if (sortChange > 0 && key == static_cast<int>(SurvivorCardRareType::NORMAL)) key = static_cast<int>(SurvivorCardRareType::ULTRA);
    return std::to_string(key);
}

void SurvivorsViewContainer::BuildRows() {
    survivorsViewItemContainers.clear();
    if (!grid) return;
    const UserInfo& user = Profile();
    std::vector<int> cards;
    // Equipped cards are collected first, in slot order, which the naming of the rows below
    // depends on.
    for (int i = 0; i < UserInfo::kSurvivorSlots; ++i) {
        userCurrentSurvivorCardData[i] = CardOf(user.currentSurvivors[i]);
        if (userCurrentSurvivorCardData[i]) cards.push_back(userCurrentSurvivorCardData[i]->index);
    }
    const int equipped = static_cast<int>(cards.size());
    const int cardCount = static_cast<int>(GameDataBase::GetInstance().survivorCardDatase.size());
    // Walks indexes from 0 up to the smaller of the table's size and kSurvivorCount, which bounds
    // the lookup in `survivors`. An index in that range without a table row is dropped later, when
    // CardOf finds nothing.
    for (int index = 0; index < cardCount && index < UserInfo::kSurvivorCount; ++index)
        if (user.survivors[index] >= 1 && !IsEquippedCard(index)) cards.push_back(index);

    const engine::Ptr<SurvivorsViewContainer> self = this;
    int made = 0;
    FillRows(*grid, Common::ResourceLoad<engine::GameObject>(kItemTemplate), cards, [&](engine::GameObject& object, int key) {
        const std::optional<SurvivorCardData> card = CardOf(key);
        auto* row = object.GetComponent<SurvivorsViewItemContainer>();
        if (!card || !row) return;
        // Counts the rows made so far: with 2 equipped cards among 5, the first two rows are named
        // "0" and the other three after their rare type. This relies on the rows being filled in
        // the order of `cards`.
        object.SetName(RowNameOf(*card, made++ < equipped));
        row->SetItem(*card, [self](const SurvivorCardData& clicked, SurvivorsViewItemContainer& from) {
            if (self) self->OnClickItem(clicked, from);
        });
        survivorsViewItemContainers.push_back(row);
    });
}

// With `rebuild` the rows are made anew behind the loading display; without it the existing rows
// are kept and their visibility is adjusted. The page is read once at the start, so the code after
// the wait doesn't depend on it.
engine::Co SurvivorsViewContainer::SetList(bool rebuild) {
    const bool composePage = selectTapButton && selectTapButton.get() == At(tapButton, 1);
    const int equipped = EquippedCount();
    if (rebuild) {
        ShowLoading(true);
        BuildRows();
        // Equipped cards cannot be composed.
        int hidden = 0;
        // On the current page the loop ends at once, as the equipped rows stay visible there. On
        // the compose page it stops as soon as the equipped count has been hidden.
        for (const engine::Ptr<SurvivorsViewItemContainer>& row : survivorsViewItemContainers) {
            if (!composePage || hidden >= equipped) break;
            if (!row || !IsEquippedCard(row->survivorCardData.index)) continue;
            SetShown(&row->gameObject(), false);
            ++hidden;
        }
    } else {
        // The same rows serve both pages, so the equipped ones are hidden on entering compose and
        // shown again on leaving it.
        int met = 0;
        for (const engine::Ptr<SurvivorsViewItemContainer>& row : survivorsViewItemContainers) {
            if (met >= equipped) break;
            if (!row || !IsEquippedCard(row->survivorCardData.index)) continue;
            SetShown(&row->gameObject(), !composePage);
            ++met;
        }
        if (!composePage) {
            // Cards put into the compose inputs come back to the list.
            for (engine::Ptr<SurvivorsViewItemContainer>& input : equipComposeItemContainer) {
                if (input) SetShown(&input->gameObject(), true);
                input = nullptr;
            }
        }
    }
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
    // After a rebuild the layout and scroll position are set a second time once the wait is over,
    // and only then is the loading display removed. A refresh just resets the scroll position
    // again.
    co_await engine::WaitForSeconds(rebuild ? kRebuildSeconds : kRefreshSeconds);
    if (rebuild) {
        if (grid) grid->Reposition();
        if (scrollView) scrollView->ResetPosition();
        ShowLoading(false);
    } else if (scrollView) {
        scrollView->ResetPosition();
    }
    // Follows each list update until OnNextTuto4 sets the flag, so an update in the middle of an
    // unfinished tutorial takes it back to page 1.
    if (!Profile().isClearSurvivorTuto) ShowTutorial();
}

void SurvivorsViewContainer::OnRareSort() {
    if (grid)
        for (engine::Transform* row : grid->GetChildList()) {
            // The two tests must stay one else-if chain: as separate ifs, a row renamed from "3"
            // to "1" could be turned straight back. Rows named "0" or "2" keep their names.
            const std::string& name = row->gameObject().name();
            if (name == "3") row->gameObject().SetName("1");
            else if (name == "1") row->gameObject().SetName("3");
        }
    // Flips between 0 and 1. The value is kept so that RowNameOf gives rows built later the same
    // order as the ones renamed here.
    const bool ultraFirst = sortChange < 1;
    sortChange = ultraFirst ? 1 : 0;
    if (sortSprite) sortSprite->transform().SetLocalRotation(ultraFirst ? engine::Quaternion::identity() : ArrowTurn(100));
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

// ---------------------------------------------------------------------------------------------
// Tutorial and ability info

void SurvivorsViewContainer::ShowTutorial() {
    VxUtil::ResetTweener(tutorialObject.get());
    for (engine::GameObject* page : {tutoPopup1.get(), tutoPopup2.get(), tutoPopup3.get()}) {
        if (!page) continue;
        // The cancel button appears on these pages only once the tutorial has been completed, so a
        // first run has to go through to the end. Its grid is laid out again because the button's
        // visibility may have changed.
        SetShown(Child(*page, "Grid/CancelButton"), Profile().isClearSurvivorTuto);
        if (engine::GameObject* pageGrid = Child(*page, "Grid"))
            if (auto* layout = pageGrid->GetComponent<engine::UIGrid>()) layout->Reposition();
    }
    SetShown(tutorialObject.get(), true);
    ShowTutorialPage(1);
}

// Pages count from 1, so 2 shows tutoPopup2 and hides the other three. 0 matches no page and hides
// all four, which is how OnNextTuto4 closes the tutorial.
void SurvivorsViewContainer::ShowTutorialPage(int page) {
    const std::array<engine::GameObject*, 4> pages = {tutoPopup1.get(), tutoPopup2.get(), tutoPopup3.get(), tutoPopup4.get()};
    for (int i = 0; i < 4; ++i) SetShown(pages[i], i + 1 == page);
}

void SurvivorsViewContainer::OnNextTuto1() { ShowTutorialPage(2); }
void SurvivorsViewContainer::OnNextTuto2() { ShowTutorialPage(3); }
void SurvivorsViewContainer::OnNextTuto3() { ShowTutorialPage(4); }

void SurvivorsViewContainer::OnNextTuto4() {
    SetShown(tutorialObject.get(), false);
    ShowTutorialPage(0);
    // A repeat viewing ends here without another save; the flag is written the first time through,
    // and that stops SetList from opening the tutorial again.
    if (Profile().isClearSurvivorTuto) return;
    Profile().isClearSurvivorTuto = true;
    Profile().SaveData();
}

void SurvivorsViewContainer::OnClickAbilityInfoButton() {
    UIHelper::ResetForwardTweener(abilityInfoObject.get(), true);
    SetShown(abilityInfoObject.get(), true);
}

void SurvivorsViewContainer::OnClickCloseAbilityInfo() { SetShown(abilityInfoObject.get(), false); }

// ---------------------------------------------------------------------------------------------

void SurvivorsViewContainer::Describe(engine::TypeInfo<SurvivorsViewContainer>& t) {
    // The strings repeat the members' own spelling, odd ones included, and are the names under
    // which the type info knows them, so renaming a member doesn't by itself change its string.
    // Working state such as selectTapButton and the row list is not registered. OnEquipButton
    // isn't either: OnClickItem calls it directly.
    t.Field("tapButton", &SurvivorsViewContainer::tapButton)
        .Field("currentSurvivors", &SurvivorsViewContainer::currentSurvivors)
        .Field("composeSurvivors", &SurvivorsViewContainer::composeSurvivors)
        .Field("survivorsPanel", &SurvivorsViewContainer::survivorsPanel)
        .Field("scrollView", &SurvivorsViewContainer::scrollView)
        .Field("grid", &SurvivorsViewContainer::grid)
        .Field("composeSurvivorPanelGrid", &SurvivorsViewContainer::composeSurvivorPanelGrid)
        .Field("abilityShooterLabel", &SurvivorsViewContainer::abilityShooterLabel)
        .Field("abilityMeleeLabel", &SurvivorsViewContainer::abilityMeleeLabel)
        .Field("abilityBoostLabel", &SurvivorsViewContainer::abilityBoostLabel)
        .Field("equipButton", &SurvivorsViewContainer::equipButton)
        .Field("composeEquipButton", &SurvivorsViewContainer::composeEquipButton)
        .Field("composeButton", &SurvivorsViewContainer::composeButton)
        .Field("composeDisplayPanel", &SurvivorsViewContainer::composeDisplayPanel)
        .Field("abilityInfoObject", &SurvivorsViewContainer::abilityInfoObject)
        .Field("selectCurrentSlotNo", &SurvivorsViewContainer::selectCurrentSlotNo)
        .Field("selectComposeSlotNo", &SurvivorsViewContainer::selectComposeSlotNo)
        .Field("isListReset", &SurvivorsViewContainer::isListReset)
        .Field("sortButton", &SurvivorsViewContainer::sortButton)
        .Field("sortSprite", &SurvivorsViewContainer::sortSprite)
        .Field("tutorialObject", &SurvivorsViewContainer::tutorialObject)
        .Field("tutoPopup1", &SurvivorsViewContainer::tutoPopup1)
        .Field("tutoPopup2", &SurvivorsViewContainer::tutoPopup2)
        .Field("tutoPopup3", &SurvivorsViewContainer::tutoPopup3)
        .Field("tutoPopup4", &SurvivorsViewContainer::tutoPopup4)
        .Field("sortChange", &SurvivorsViewContainer::sortChange)
        .Method("Init", &SurvivorsViewContainer::Init)
        .Method("OnClose", &SurvivorsViewContainer::OnClose)
        .Method("OnTapButton", &SurvivorsViewContainer::OnTapButton)
        .Method("OnClickCurrentSlot", &SurvivorsViewContainer::OnClickCurrentSlot)
        .Method("OnRareSort", &SurvivorsViewContainer::OnRareSort)
        .Method("OnNextTuto1", &SurvivorsViewContainer::OnNextTuto1)
        .Method("OnNextTuto2", &SurvivorsViewContainer::OnNextTuto2)
        .Method("OnNextTuto3", &SurvivorsViewContainer::OnNextTuto3)
        .Method("OnNextTuto4", &SurvivorsViewContainer::OnNextTuto4)
        .Method("OnClickAbilityInfoButton", &SurvivorsViewContainer::OnClickAbilityInfoButton)
        .Method("OnClickCloseAbilityInfo", &SurvivorsViewContainer::OnClickCloseAbilityInfo)
        .Method("OnClickComposeSlot", &SurvivorsViewContainer::OnClickComposeSlot)
        .Method("OnComposeButton", &SurvivorsViewContainer::OnComposeButton)
        .Method("BuyCompose", &SurvivorsViewContainer::BuyCompose)
        .Method("OnCloseComposeDisplayPanel", &SurvivorsViewContainer::OnCloseComposeDisplayPanel);
}

}  // namespace game
