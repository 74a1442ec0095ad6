// The Survivor tab's CURRENT page on the real Lobby scene and data: the list of owned cards (equipped
// first, then by rarity), equipping by a click into the first free slot, unequipping by a click
// on the slot, the totals the battle uses, the rarity sort and the four-page tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_sprite.h"
#include "tests/lobby/survivor_world.h"

namespace game::testing {
namespace {

// Opens the tab with a prepared profile, clicks rows, slots and buttons, and compares the grid,
// the labels and the stored profile with what is expected. The profile has to be filled before
// OpenSurvivors, because the list is built from it there. An equip or unequip rebuilds the list
// over time, so ClickCard steps past the rebuild before anything is read. ListedRows gives the
// order as pairs of row name and card, and the names carry the sort group. StoredProfile replaces
// the live profile, so it follows the checks on the live one.
class SurvivorScreenTest : public SurvivorWorld {
protected:
    void Own(std::initializer_list<int> cards) {
        for (int card : cards) profile().survivors[card] = 1;
    }
    // The lobby on the Survivor tab, its list built.
    void OpenSurvivors() {
        OpenLobby();
        ASSERT_TRUE(Click("UI Root/BottomAnchor/Survivor"));
        ASSERT_TRUE(Shown(kTab));
        StepFor(SurvivorsViewContainer::kRebuildSeconds + 0.1f);
    }

    // The list as (row name, card) in the grid's order.
    static std::vector<std::pair<std::string, int>> ListedRows() {
        // The row's name is its sort group: "0" for equipped cards, then "1" NORMAL, "2" GOLD and
        // "3" ULTRA until the sort button exchanges the outer two. Several rows can share a name,
        // so the card's index is needed to tell them apart.
        std::vector<std::pair<std::string, int>> rows;
        for (engine::Transform* row : tab().grid->GetChildList())
            rows.emplace_back(row->gameObject().name(), row->gameObject().GetComponent<SurvivorsViewItemContainer>()->survivorCardData.index);
        return rows;
    }
    // An equip or unequip rebuilds the list.
    void ClickCard(int card) { SurvivorWorld::ClickCard(card, SurvivorsViewContainer::kRebuildSeconds); }
    // A missing row or child also gives false, so a negative check says something only where the
    // row is known to be listed.
    static bool RowShows(int card, const std::string& child) {
        SurvivorsViewItemContainer* row = RowOf(card);
        engine::Transform* found = row ? row->transform().Find(child) : nullptr;
        return found && found->gameObject().activeInHierarchy();
    }
    // Unlike RowShows, this needs both the row and the child to exist.
    static std::string RowText(int card, const std::string& child) {
        engine::Transform* found = RowOf(card)->transform().Find(child);
        return found->gameObject().GetComponent<engine::UILabel>()->text();
    }
    UserInfo& StoredProfile() {
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->LoadData();
        return profile();
    }
};

using RowList = std::vector<std::pair<std::string, int>>;

TEST_F(SurvivorScreenTest, ListsEquippedCardsFirstThenOwnedOnesByRarityWithTheTotals) {
    Own({kMarcus, kLena, kVictor, kQuinn});
    profile().survivors[kLena] = 2;  // two copies give one row
    // Slots 1 and 3 are filled with a gap between them, so the labels must follow the slot's
    // position and not a count of the equipped cards.
    profile().currentSurvivors = {kVictor, -1, kMarcus, -1, -1, -1};
    OpenSurvivors();
    // The equipped rows follow the slot order, Victor before Marcus, although Marcus has the lower
    // index.
    EXPECT_EQ(ListedRows(), (RowList{{"0", kVictor}, {"0", kMarcus}, {"1", kLena}, {"3", kQuinn}}));
    EXPECT_EQ(RowText(kVictor, "EquipSlotLabel"), "SLOT 1");
    EXPECT_EQ(RowText(kMarcus, "EquipSlotLabel"), "SLOT 3");
    EXPECT_FALSE(RowShows(kLena, "EquipSlotLabel"));
    EXPECT_TRUE(RowShows(kVictor, "GOLD_BG"));
    EXPECT_FALSE(RowShows(kVictor, "NORMAL_BG"));
    EXPECT_TRUE(RowShows(kQuinn, "ULTRA_AbilityBG"));
    EXPECT_EQ(RowText(kQuinn, "ShortPer"), "9");

    EXPECT_TRUE(Shown(At("CurrentPanel/Slot_1/Current/GOLD_BG")));
    EXPECT_EQ(Find(At("CurrentPanel/Slot_1/Current/Icon"))->GetComponent<engine::UISprite>()->spriteName(), "Survivor_Victor");
    EXPECT_EQ(Text(At("CurrentPanel/Slot_1/Current/RewardPer")), "6");
    EXPECT_FALSE(Shown(At("CurrentPanel/Slot_2/Current")));
    EXPECT_TRUE(Shown(At("CurrentPanel/Slot_2/NonCurrent")));
    // (5 + 2) x 100 / 60 = 11.67 and (6 + 3) x 100 / 60 = 15, cut to whole numbers.
    EXPECT_EQ(Text(At("CurrentPanel/ShortTotal/Label")), "11 %");
    EXPECT_EQ(Text(At("CurrentPanel/LongTotal/Label")), "11 %");
    EXPECT_EQ(Text(At("CurrentPanel/RewardTotal/Label")), "15 %");
    // The value for the battle must agree with the label, so it is read from the game manager as
    // well.
    EXPECT_FLOAT_EQ(GameManager::Instance()->totalSurvivorsRewardPer, 15.0f);
    EXPECT_EQ(Text(At("ComposePanel/ComposeButton/Price")), "2,000");
}

TEST_F(SurvivorScreenTest, TheListIsRebuiltBehindTheLoadingOverlay) {
    Own({kMarcus});
    OpenLobby();
    ASSERT_TRUE(Click("UI Root/BottomAnchor/Survivor"));
    // Read before any time is stepped, so the overlay must come up with the click itself.
    EXPECT_TRUE(Shown("LoadingTopPanel"));
    StepFor(SurvivorsViewContainer::kRebuildSeconds + 0.1f);
    EXPECT_FALSE(Shown("LoadingTopPanel"));
}

TEST_F(SurvivorScreenTest, AClickEquipsAnOwnedCardIntoTheFirstFreeSlotAndSaves) {
    Own({kMarcus, kLena, kOwen});
    // The free slot lies before the filled one, so Lena must go into slot 1 and not behind Marcus
    // in slot 3.
    profile().currentSurvivors = {-1, kMarcus, -1, -1, -1, -1};
    OpenSurvivors();
    // Lena and Owen both have rows named "1"; the path finds the first, which is Lena because she
    // has the lower index.
    ASSERT_TRUE(Click("UI Root/" + At("ScrollView/Grid/1")));  // the first NORMAL row: Lena
    StepFor(SurvivorsViewContainer::kRebuildSeconds + 0.1f);
    EXPECT_EQ(profile().currentSurvivors, (std::vector<int>{kLena, kMarcus, -1, -1, -1, -1}));
    EXPECT_EQ(ListedRows(), (RowList{{"0", kLena}, {"0", kMarcus}, {"1", kOwen}}));
    EXPECT_EQ(RowText(kLena, "EquipSlotLabel"), "SLOT 1");
    EXPECT_TRUE(RowShows(kLena, "SelectLine")) << "the rebuilt row of the card is selected";
    EXPECT_FALSE(RowShows(kOwen, "SelectLine"));
    EXPECT_TRUE(Shown(At("CurrentPanel/Slot_1/Current")));
    EXPECT_EQ(Text(At("CurrentPanel/ShortTotal/Label")), "8 %");  // (3 + 2) x 100 / 60
    // Comes last, since it puts the reloaded profile in place of the one the screen was working
    // with.
    EXPECT_EQ(StoredProfile().currentSurvivors, (std::vector<int>{kLena, kMarcus, -1, -1, -1, -1}));
}

TEST_F(SurvivorScreenTest, AnEquippedCardIsOnlySelectedAndItsSlotTakesItBack) {
    Own({kMarcus, kVictor});
    profile().currentSurvivors = {kVictor, -1, -1, -1, -1, -1};
    OpenSurvivors();
    ClickCard(kVictor);
    EXPECT_EQ(profile().currentSurvivors[0], kVictor);
    EXPECT_TRUE(RowShows(kVictor, "SelectLine"));
    // Victor alone gives 5 x 100 / 60 = 8.33, shown as 8. The label falls to 0 once his slot is
    // emptied.
    ASSERT_EQ(Text(At("CurrentPanel/ShortTotal/Label")), "8 %");

    ASSERT_TRUE(Click("UI Root/" + At("CurrentPanel/Slot_1")));
    StepFor(SurvivorsViewContainer::kRebuildSeconds + 0.1f);
    EXPECT_EQ(profile().currentSurvivors[0], -1);
    EXPECT_TRUE(Shown(At("CurrentPanel/Slot_1/SelectLine")));
    EXPECT_TRUE(Shown(At("CurrentPanel/Slot_1/NonCurrent")));
    EXPECT_EQ(Text(At("CurrentPanel/ShortTotal/Label")), "0 %");
    // Without a slot Victor loses the name "0" and returns to the GOLD group, now behind Marcus.
    EXPECT_EQ(ListedRows(), (RowList{{"1", kMarcus}, {"2", kVictor}}));
    // An empty slot's click only chooses it.
    ASSERT_TRUE(Click("UI Root/" + At("CurrentPanel/Slot_4")));
    // Slot numbers in the scene start at 1 and the stored number at 0, so Slot_4 is 3.
    EXPECT_EQ(tab().selectCurrentSlotNo, 3);
    EXPECT_FALSE(Shown(At("CurrentPanel/Slot_1/SelectLine")));
    EXPECT_EQ(StoredProfile().currentSurvivors[0], -1);
}

TEST_F(SurvivorScreenTest, WithEverySlotFullAClickOnlySelects) {
    // Seven cards for six slots: card 6 is owned but has nowhere to go.
    Own({0, 1, 2, 3, 4, 5, 6});
    profile().currentSurvivors = {0, 1, 2, 3, 4, 5};
    OpenSurvivors();
    ClickCard(6);
    EXPECT_EQ(profile().currentSurvivors, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(RowShows(6, "SelectLine"));
    EXPECT_FALSE(RowShows(6, "EquipSlotLabel"));
}

TEST_F(SurvivorScreenTest, SortingExchangesTheRaritiesAndTwiceRestoresTheOrder) {
    Own({kMarcus, kVictor, kQuinn, kAmara});
    profile().currentSurvivors = {kAmara, -1, -1, -1, -1, -1};
    OpenSurvivors();
    const RowList first = {{"0", kAmara}, {"1", kMarcus}, {"2", kVictor}, {"3", kQuinn}};
    ASSERT_EQ(ListedRows(), first);
    ASSERT_TRUE(Click("UI Root/" + At("SortButton")));
    EXPECT_EQ(tab().sortChange, 1);
    // NORMAL and ULTRA exchange the names "1" and "3" while GOLD keeps "2". The equipped row stays
    // in front in both orders. No time is stepped, so the sort has to take effect within the
    // click.
    EXPECT_EQ(ListedRows(), (RowList{{"0", kAmara}, {"1", kQuinn}, {"2", kVictor}, {"3", kMarcus}}));
    // A rebuild keeps the chosen order.
    ClickCard(kQuinn);
    // The click equips Quinn into slot 2, so she joins the "0" rows behind Amara. Marcus keeps
    // "3", which shows that the rebuild did not reset the sort.
    EXPECT_EQ(ListedRows(), (RowList{{"0", kAmara}, {"0", kQuinn}, {"2", kVictor}, {"3", kMarcus}}));
    ASSERT_TRUE(Click("UI Root/" + At("SortButton")));
    EXPECT_EQ(tab().sortChange, 0);
    EXPECT_EQ(ListedRows(), (RowList{{"0", kAmara}, {"0", kQuinn}, {"1", kMarcus}, {"2", kVictor}}));
}

TEST_F(SurvivorScreenTest, TheTutorialShowsUntilItsLastPageIsClosedOnce) {
    profile().isClearSurvivorTuto = false;
    Own({kMarcus});
    OpenSurvivors();
    ASSERT_TRUE(Shown(At("TutorialObject/TutoPopup1")));
    EXPECT_FALSE(Shown(At("TutorialObject/TutoPopup1/Grid/CancelButton"))) << "no skipping the first time";
    // Pages 1 to 3 lead on with a next button; page 4 has a close button instead and is handled
    // after the loop.
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(Click("UI Root/" + At("TutorialObject/TutoPopup" + std::to_string(page) + "/Grid/NextButton")));
        EXPECT_FALSE(Shown(At("TutorialObject/TutoPopup" + std::to_string(page))));
        EXPECT_TRUE(Shown(At("TutorialObject/TutoPopup" + std::to_string(page + 1))));
    }
    ASSERT_TRUE(Click("UI Root/" + At("TutorialObject/TutoPopup4/CloseButton")));
    EXPECT_FALSE(Shown(At("TutorialObject")));
    EXPECT_TRUE(profile().isClearSurvivorTuto);
    EXPECT_TRUE(StoredProfile().isClearSurvivorTuto);

    // The click equips Marcus and so builds the list again, the step that opened the tutorial at
    // the start.
    ClickCard(kMarcus);  // a rebuild no longer opens it
    EXPECT_FALSE(Shown(At("TutorialObject")));
}

TEST_F(SurvivorScreenTest, TheAbilityInfoOpensAndCloses) {
    OpenSurvivors();
    ASSERT_TRUE(Click("UI Root/" + At("AbilityInfoButton")));
    EXPECT_TRUE(Shown(At("AbilityInfo")));
    ASSERT_TRUE(Click("UI Root/" + At("AbilityInfo/CloseButton")));
    EXPECT_FALSE(Shown(At("AbilityInfo")));
}

}  // namespace
}  // namespace game::testing
