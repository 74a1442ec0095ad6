// The Survivor tab. Two pages share one list of the owned cards: CURRENT (six equip slots, the
// three totals the battle uses, the ability info) and COMPOSE (two cards combined for gold into a
// card of a rolled rarity, or lost in a failed roll, with its reveal panel). A click on a listed
// card equips it (CURRENT) or puts it into a free compose input (COMPOSE); a click on a slot or an
// input takes its card back. A four-page tutorial shows until the player has read it once. The
// lobby opens the tab with Init, hides it with OnClose, and its back key closes the tutorial, the
// ability info and the compose panel. The item shop's draw asks for a rebuilt list through
// RebuildListOnNextPage.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "foundation/data/survivor_data.h"
#include "foundation/profile/user_info.h"

namespace game {

class SurvivorsViewItemContainer;

enum class TapType { CURRENT, COMPOSE };

class SurvivorsViewContainer : public engine::Behaviour {
public:
    static constexpr const char* kItemTemplate = "Prefabs/UI/SurvivorsViewItemContainer";
    static constexpr const char* kComposeSound = "std_survivor_compose";
    static constexpr float kRebuildSeconds = 0.5f;
    static constexpr float kRefreshSeconds = 0.3f;
    static constexpr int kComposeInputs = 2;
    static constexpr int kResultSlot = 2;

    std::vector<engine::Ptr<engine::GameObject>> tapButton;  // CURRENT, COMPOSE
    std::vector<engine::Ptr<engine::GameObject>> currentSurvivors;
    std::vector<engine::Ptr<engine::GameObject>> composeSurvivors;  // two inputs, then the result
    std::vector<engine::Ptr<engine::GameObject>> survivorsPanel;
    engine::Ptr<engine::UIScrollView> scrollView;
    engine::Ptr<engine::UIGrid> grid;
    engine::Ptr<engine::UIGrid> composeSurvivorPanelGrid;
    engine::Ptr<engine::UILabel> abilityShooterLabel;
    engine::Ptr<engine::UILabel> abilityMeleeLabel;
    engine::Ptr<engine::UILabel> abilityBoostLabel;
    engine::Ptr<engine::GameObject> equipButton;
    engine::Ptr<engine::GameObject> composeEquipButton;
    engine::Ptr<engine::GameObject> composeButton;
    engine::Ptr<engine::GameObject> composeDisplayPanel;
    engine::Ptr<engine::GameObject> abilityInfoObject;
    std::array<std::optional<SurvivorCardData>, UserInfo::kSurvivorSlots> userCurrentSurvivorCardData;
    std::array<std::optional<SurvivorCardData>, kComposeInputs> selectComposeSurvivorCardData;
    std::optional<SurvivorCardData> selectSurvivorCardData;
    engine::Ptr<SurvivorsViewItemContainer> beforSurvivorsViewItemContainer;
    std::array<engine::Ptr<SurvivorsViewItemContainer>, kComposeInputs> equipComposeItemContainer;
    std::vector<engine::Ptr<SurvivorsViewItemContainer>> survivorsViewItemContainers;
    TapType tapType = TapType::CURRENT;
    int selectCurrentSlotNo = 0;
    int selectComposeSlotNo = 0;
    bool isListReset = true;
    engine::Ptr<engine::GameObject> selectTapButton;
    engine::Ptr<engine::GameObject> sortButton;
    engine::Ptr<engine::GameObject> sortSprite;
    engine::Ptr<engine::GameObject> tutorialObject;
    engine::Ptr<engine::GameObject> tutoPopup1;
    engine::Ptr<engine::GameObject> tutoPopup2;
    engine::Ptr<engine::GameObject> tutoPopup3;
    engine::Ptr<engine::GameObject> tutoPopup4;
    int sortChange = 0;  // 0: NORMAL first, 1: ULTRA first

    void Init();
    void OnClose();
    // The page switch; a page already chosen is not switched to again.
    void OnTapButton(engine::GameObject* button);
    // After the profile's cards changed elsewhere (a draw, a compose): the next page switch
    // rebuilds the list from the profile.
    void RebuildListOnNextPage();
    void SetCurrentSlot(int index, const SurvivorCardData* card);
    void SetAbility();
    // Rebuilds the rows from the profile, or only refreshes which rows show; a timed sequence.
    engine::Co SetList(bool rebuild);
    void OnClickItem(const SurvivorCardData& card, SurvivorsViewItemContainer& row);
    void OnEquipButton();
    void OnClickCurrentSlot(engine::GameObject* slot);
    void OnRareSort();
    void ShowTutorial();
    void OnNextTuto1();
    void OnNextTuto2();
    void OnNextTuto3();
    void OnNextTuto4();
    void OnClickAbilityInfoButton();
    void OnClickCloseAbilityInfo();

    // The COMPOSE page (survivors_view_container_compose.cpp).
    void SetComposeSlot(int index, const SurvivorCardData* card);
    void OnClickComposeSlot(engine::GameObject* slot);
    void OnComposeEquipButton();
    engine::Co ResetList();
    void OnComposeButton();
    // The compose dialog's confirm.
    void BuyCompose();
    engine::Co OnComposeStart();
    void OnCloseComposeDisplayPanel();

    static void Describe(engine::TypeInfo<SurvivorsViewContainer>& t);

private:
    static UserInfo& Profile();
    static bool IsEquippedCard(int cardIndex);
    static int EquippedCount();
    // The row name that sorts a card: "0" equipped, else its rarity, NORMAL and ULTRA exchanged
    // while the order is ULTRA first.
    std::string RowNameOf(const SurvivorCardData& card, bool equipped) const;
    void BuildRows();
    void ShowTutorialPage(int page);
    void ShowLoading(bool shown);
    void UpdateComposeButton();
    // The compose's outcome is stored before any of the reveal shows.
    void SpendComposeInputs(int price);
    engine::GameObject* RevealPart(std::string_view path) const;
    std::vector<engine::GameObject*> RevealBackdrop() const;
};

}  // namespace game
