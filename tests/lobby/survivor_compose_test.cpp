// The Survivor tab's COMPOSE page on the real Lobby scene and data: inputs filled from the list and
// emptied by their click, the price tested at the start and again at the confirm, the roll against
// the first input's row of thresholds, the outcome stored before the reveal, and the reveal's pace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/ui_texture.h"
#include "foundation/text/string_database.h"
#include "lobby/charge_shop_container.h"
#include "lobby/lobby_ui.h"
#include "tests/lobby/survivor_world.h"

namespace game::testing {
namespace {

// Drives the COMPOSE page by clicks and stepped time, then checks the profile, the widgets and the
// stored copy. The usual path is OpenCompose, which grants cards and puts some in the inputs, then
// StartCompose, which passes the dialog and seeds the roll, then enough time for the roll and the
// reveal. Tests that depend on the outcome rewrite a row of thresholds first, so the rarity is
// known whatever is rolled. The profile and the database rows are shared global state, so they
// must hold their test values before the click that reads them.
constexpr int kPrice = 2000;  // the data's compose price

// Cumulative upper bounds tested in the order ultra, gold, normal; a roll above all three fails.
// With {0, 100, 100} a roll of 1 or more misses the 0 and meets the first 100, so the result is
// GOLD.
struct Thresholds {
    int ultra, gold, normal;
};

class SurvivorComposeTest : public SurvivorWorld {
protected:
    // 5000 gold pays for two composes and leaves 1000. The assert ties kPrice to the loaded data,
    // since the balances expected below are computed from it.
    void SetUp() override {
        SurvivorWorld::SetUp();
        profile().gold = 5000;
        ASSERT_EQ(GameDataBase::GetInstance().survivorComposePrice, kPrice);
    }
    // The enum's number is the key of the row. This writes into the shared database itself, so it
    // must run before the confirm whose roll reads the row.
    static void SetRow(SurvivorComposeDataType type, Thresholds t) {
        SurvivorComposeData& row = GameDataBase::GetInstance().survivorComposeDatase.at(static_cast<int>(type));
        row.ultraPer = t.ultra, row.goldPer = t.gold, row.normalPer = t.normal;
    }
    // The lobby on the COMPOSE page with these cards owned, each put into the next input.
    void OpenCompose(std::initializer_list<int> owned, std::initializer_list<int> inputs) {
        for (int card : owned) profile().survivors[card] = 1;
        OpenLobby();
        ASSERT_TRUE(Click("UI Root/BottomAnchor/Survivor"));
        // The extra 0.1 s carries the clock past the end of the list's rebuild, so the page is
        // complete before the next click.
        StepFor(SurvivorsViewContainer::kRebuildSeconds + 0.1f);
        ASSERT_TRUE(Click("UI Root/" + At("TapCompose")));
        StepFor(SurvivorsViewContainer::kRebuildSeconds + 0.1f);
        // The clicks fill the inputs in the order given, so the first card of the list lands in
        // Input_1 and decides which row of thresholds is read.
        for (int card : inputs) ClickCard(card);
    }
    // A card into a compose input only refreshes the list.
    void ClickCard(int card) { SurvivorWorld::ClickCard(card, SurvivorsViewContainer::kRefreshSeconds); }
    // False both for a card without a row and for one whose row exists but is hidden, so it
    // answers only whether the player can see the card.
    static bool Listed(int card) {
        SurvivorsViewItemContainer* row = RowOf(card);
        return row && row->gameObject().activeInHierarchy();
    }
    // The start button, its dialog's confirm, and the roll drawn at once with the engine's
    // generator seeded as given.
    void StartCompose(uint32_t seed = 7) {
        ASSERT_TRUE(Click("UI Root/" + At("ComposePanel/ComposeButton")));
        // The shortage and refusal notices use this same window, so the text is what proves that
        // the purchase question opened.
        ASSERT_EQ(Text("PopupDialogController(Clone)/Window/Context"), StringDatabase::GetString("UI_BuySurvivorComposeDesc"));
        // Seeding comes after the dialog is open and right before the confirm, so draws made while
        // the page was built cannot shift the roll.
        engine::Random::InitState(seed);
        ASSERT_TRUE(Click("UI Root/PopupDialogController(Clone)/Window/Buttons/ConfirmButton"));
    }
    // Foretells the roll of StartCompose with the same seed by repeating the draw with the bounds
    // 1 and 100. This holds only while the roll is the first draw after the seeding. The draw made
    // here does no harm later, because StartCompose seeds again.
    static int RollOf(uint32_t seed) {
        engine::Random::InitState(seed);
        return engine::Random::Range(1, 100);
    }
    bool CloseButtonShown() { return Shown(At("ComposeDisplayPanel/Button")); }
    // Steps until the reveal offers its close button; the seconds it took.
    float RevealSeconds() {
        // The limit of 10 s turns a reveal that never ends into a failed time check instead of an
        // endless loop. Steps of 0.05 s keep the measuring error inside the callers' tolerance of
        // 0.1 s.
        float seconds = 0;
        while (!CloseButtonShown() && seconds < 10) {
            Step(1, 0.05f);
            seconds += 0.05f;
        }
        return seconds;
    }
    // Swaps the live profile for a new one filled from storage, so what is read afterwards was
    // really saved. References taken from the earlier profile must not be used after this call.
    UserInfo& StoredProfile() {
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->LoadData();
        return profile();
    }
};

TEST_F(SurvivorComposeTest, CardsFillTheFreeInputsAndTheirClickTakesThemBack) {
    OpenCompose({kMarcus, kLena, kOwen}, {kMarcus});
    EXPECT_TRUE(Shown(At("ComposePanel/Grid/Input_1/Current")));
    EXPECT_FALSE(Listed(kMarcus)) << "a card in an input leaves the list";
    // One filled input is not enough: the start button waits for the second.
    EXPECT_FALSE(Shown(At("ComposePanel/ComposeButton")));
    ClickCard(kLena);
    EXPECT_TRUE(Shown(At("ComposePanel/Grid/Input_2/Current")));
    EXPECT_EQ(Find(At("ComposePanel/Grid/Input_2/Current/Icon"))->GetComponent<engine::UISprite>()->spriteName(), "Survivor_Lena");
    EXPECT_TRUE(Shown(At("ComposePanel/ComposeButton")));
    ClickCard(kOwen);  // both full: nothing
    EXPECT_TRUE(Listed(kOwen));

    ASSERT_TRUE(Click("UI Root/" + At("ComposePanel/Grid/Input_1")));
    EXPECT_FALSE(Shown(At("ComposePanel/Grid/Input_1/Current")));
    EXPECT_TRUE(Shown(At("ComposePanel/Grid/Input_1/SelectLine")));
    EXPECT_TRUE(Listed(kMarcus));
    EXPECT_FALSE(Shown(At("ComposePanel/ComposeButton")));
    // Owen goes into the freed Input_1, not behind Lena. The position matters because the first
    // input picks the row of thresholds.
    ClickCard(kOwen);
    EXPECT_EQ(tab().selectComposeSurvivorCardData[0]->index, kOwen);
    EXPECT_EQ(tab().selectComposeSurvivorCardData[1]->index, kLena);
}

TEST_F(SurvivorComposeTest, EquippedCardsAreNotOfferedAndComeBackOnTheCurrentPage) {
    // The six entries are the slots and -1 marks a free one, so only Victor is equipped here.
    profile().currentSurvivors = {kVictor, -1, -1, -1, -1, -1};
    OpenCompose({kMarcus, kLena, kVictor}, {kMarcus});
    EXPECT_FALSE(Listed(kVictor));
    ASSERT_TRUE(Click("UI Root/" + At("TapCurrent")));
    // Changing the page only refreshes the existing list, so the shorter refresh time is enough.
    StepFor(SurvivorsViewContainer::kRefreshSeconds + 0.1f);
    EXPECT_TRUE(Listed(kVictor));
    EXPECT_TRUE(Listed(kMarcus)) << "cards left in the inputs return to the list";
}

// Thresholds set around the roll the seed gives: the first one it does not exceed decides. Four
// composes in a row, each of two NORMAL cards, so each reads the Normal_Normal row.
TEST_F(SurvivorComposeTest, TheRollPicksTheRarityByTheFirstInputsCumulativeThresholds) {
    const int roll = RollOf(7);
    // With a roll of 1, roll - 1 would be 0 and the cases could no longer show a threshold above
    // zero that is missed by one.
    ASSERT_GT(roll, 1);
    struct Case {
        Thresholds thresholds;
        std::optional<SurvivorCardRareType> rarity;
    };
    // For a roll of 42 the rows would be {42, 100, 100}, {41, 42, 100}, {0, 41, 42} and {0, 0,
    // 41}. Each puts 42 exactly on the deciding threshold or one above the last, so a test with <
    // in place of <= would fail the first three.
    const Case cases[] = {{{roll, 100, 100}, SurvivorCardRareType::ULTRA},
                          {{roll - 1, roll, 100}, SurvivorCardRareType::GOLD},
                          {{0, roll - 1, roll}, SurvivorCardRareType::NORMAL},
                          {{0, 0, roll - 1}, std::nullopt}};
    OpenCompose({0, 1, 2, 3, 4, 5, 6, 7}, {});
    // Exactly four prices: the last round starts with 2000 and ends at 0, which also shows that a
    // balance equal to the price is enough.
    int gold = profile().gold = 4 * kPrice;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        SetRow(SurvivorComposeDataType::Normal_Normal, c.thresholds);
        // A copy, not a reference, so the cards owned before the roll can be compared with those
        // owned after it.
        const std::vector<int> before = profile().survivors;
        // Round i uses cards 2i and 2i + 1, so the last round takes 6 and 7 and no round needs a
        // card that an earlier one used up.
        ClickCard(2 * i);
        ClickCard(2 * i + 1);
        StartCompose(7);
        // Longer than either reveal, 3.7 s for a success and 4.7 s for a failure, so the close
        // button is there to be clicked at the end of the round.
        StepFor(6.0f);
        std::vector<int> gained;
        for (int card = 0; card < 36; ++card)
            if (profile().survivors[card] > 0 && before[card] <= 0) gained.push_back(card);
        if (!c.rarity) {
            EXPECT_TRUE(gained.empty());
            EXPECT_TRUE(Shown(At("ComposeDisplayPanel/Survivor/Fail")));
        } else {
            ASSERT_EQ(gained.size(), 1u);
            EXPECT_EQ(GameDataBase::GetInstance().GetSurvivorCardData(gained[0])->rareType, *c.rarity);
        }
        gold -= kPrice;
        EXPECT_EQ(profile().gold, gold) << "a failed roll costs the gold too";
        ASSERT_TRUE(Click("UI Root/" + At("ComposeDisplayPanel/Button")));
    }
}

TEST_F(SurvivorComposeTest, OnlyTheFirstInputsRarityChoosesTheRow) {
    constexpr int kRowan = 32;
    // The two rows are set to opposite outcomes, so the result alone tells which one was read.
    SetRow(SurvivorComposeDataType::Normal_Normal, {100, 100, 100});  // always ULTRA
    SetRow(SurvivorComposeDataType::Ultra_Ultra, {0, 0, 0});          // always fails
    // Counts copies of the ULTRA cards, 30 to 35. It starts at 2, for Quinn and Rowan.
    auto ultras = [this] {
        int owned = 0;
        for (int card = 30; card < 36; ++card) owned += profile().survivors[card];
        return owned;
    };
    OpenCompose({kMarcus, kQuinn, kOwen, kRowan}, {kMarcus, kQuinn});
    StartCompose();
    StepFor(6.0f);
    EXPECT_EQ(profile().survivors[kMarcus], 0);
    EXPECT_EQ(profile().survivors[kQuinn], 0);
    // Quinn is used up and one card is gained: 2 - 1 + 1 = 2. Reading the Ultra_Ultra row would
    // have left 1.
    EXPECT_EQ(ultras(), 2) << "NORMAL then ULTRA reads the Normal_Normal row: an ULTRA card more";
    ASSERT_TRUE(Click("UI Root/" + At("ComposeDisplayPanel/Button")));

    // The same mix of rarities in the opposite order, with the ULTRA card now in Input_1.
    ClickCard(kRowan);
    ClickCard(kOwen);
    StartCompose();
    StepFor(6.0f);
    EXPECT_EQ(ultras(), 1) << "ULTRA then NORMAL reads the Ultra_Ultra row: Rowan gone, nothing gained";
    EXPECT_TRUE(Shown(At("ComposeDisplayPanel/Survivor/Fail")));
}

TEST_F(SurvivorComposeTest, ASuccessStoresTheNewCardUsesUpBothInputsAndRevealsIt) {
    SetRow(SurvivorComposeDataType::Gold_Gold, {0, 100, 100});  // always GOLD
    profile().survivors[kVictor] = 2;  // two copies drop to none, not one
    OpenCompose({kVictor, kLena, kOwen}, {kVictor, kLena});
    StartCompose();
    EXPECT_TRUE(Shown("LoadingTopPanel"));
    EXPECT_EQ(profile().gold, 5000) << "nothing is decided before the roll's pause";
    // Just past the pause before the roll and well before the end of the reveal, so the changes
    // below are made while the player does not yet see the result.
    StepFor(0.55f);
    EXPECT_EQ(profile().gold, 5000 - kPrice);
    EXPECT_EQ(profile().survivors[kVictor], 0);
    EXPECT_EQ(profile().survivors[kLena], 0);
    std::vector<int> gained;
    for (int card = 18; card < 30; ++card)
        if (card != kVictor && profile().survivors[card] == 1) gained.push_back(card);
    ASSERT_EQ(gained.size(), 1u);
    const int result = gained[0];
    // Reading the stored profile at this point shows that quitting during the reveal would lose
    // neither the new card nor the payment.
    UserInfo& stored = StoredProfile();
    EXPECT_EQ(stored.survivors[result], 1);
    EXPECT_EQ(stored.survivors[kVictor], 0);
    EXPECT_EQ(stored.gold, 5000 - kPrice);

    // The reveal: its close button after 3.7 s from the confirm, the result in the result slot.
    EXPECT_FALSE(CloseButtonShown());
    // The 0.55 s already stepped since the confirm count towards the total.
    const float seconds = 0.55f + RevealSeconds();
    EXPECT_NEAR(seconds, 3.7f, 0.1f);
    EXPECT_TRUE(Shown(At("ComposeDisplayPanel/Survivor/Success")));
    EXPECT_TRUE(Shown(At("ComposeDisplayPanel/Survivor/Success/GOLD_BG")));
    EXPECT_FALSE(Shown(At("ComposeDisplayPanel/Survivor/Fail")));
    EXPECT_EQ(Find(At("ComposeDisplayPanel/Survivor/Success/Ray"))->GetComponent<engine::UITexture>()->color(),
              RarityRayColor(SurvivorCardRareType::GOLD));
    EXPECT_TRUE(Shown(At("ComposePanel/Grid/Result/Current")));
    EXPECT_FALSE(Listed(kVictor));
    EXPECT_FALSE(Listed(kLena));
    EXPECT_TRUE(Listed(result));
    EXPECT_FALSE(Shown(At("ComposePanel/Grid/Input_1/Current"))) << "the inputs are cleared";
    EXPECT_EQ(Text("TopRightAnchor/Gold/Label"), "3,000");

    ASSERT_TRUE(Click("UI Root/" + At("ComposeDisplayPanel/Button")));
    EXPECT_FALSE(Shown(At("ComposeDisplayPanel")));
    // With the panel hidden, Shown would be false whatever this object's own state is. activeSelf
    // proves that it was switched off itself and cannot flash up at the next reveal.
    EXPECT_FALSE(Find(At("ComposeDisplayPanel/Survivor/Success"))->activeSelf());
}

TEST_F(SurvivorComposeTest, AFailedRollUsesUpBothCardsAndTheGoldAndTheBackKeyWaitsForTheCloseButton) {
    SetRow(SurvivorComposeDataType::Normal_Normal, {0, 0, 0});
    OpenCompose({kMarcus, kLena}, {kMarcus, kLena});
    StartCompose();
    // Late enough for the roll to be settled, early enough for the close button to be still
    // missing.
    StepFor(1.5f);
    EXPECT_EQ(profile().survivors[kMarcus], 0);
    EXPECT_EQ(profile().survivors[kLena], 0);
    EXPECT_EQ(profile().gold, 5000 - kPrice);
    ASSERT_TRUE(Shown(At("ComposeDisplayPanel")));
    PressBack();
    EXPECT_TRUE(Shown(At("ComposeDisplayPanel"))) << "no close before its button shows";
    // The middle term is the time that passes while PressBack runs, two frames of 0.02 s.
    const float seconds = 1.5f + 2 * 0.02f + RevealSeconds();
    // A failed reveal takes one second longer than the 3.7 s of a success.
    EXPECT_NEAR(seconds, 4.7f, 0.1f);
    EXPECT_TRUE(Shown(At("ComposeDisplayPanel/Survivor/Fail")));
    EXPECT_FALSE(Shown(At("ComposeDisplayPanel/Survivor/Success")));
    PressBack();
    EXPECT_FALSE(Shown(At("ComposeDisplayPanel")));
}

TEST_F(SurvivorComposeTest, ARarityWithNoCardLeftIsRefusedAndNothingIsUsedUp) {
    SetRow(SurvivorComposeDataType::Normal_Normal, {0, 100, 100});  // always GOLD
    // Owning all twelve GOLD cards leaves none to give when the roll picks GOLD.
    for (int card = 18; card < 30; ++card) profile().survivors[card] = 1;
    OpenCompose({kMarcus, kLena}, {kMarcus, kLena});
    StartCompose();
    StepFor(0.6f);
    EXPECT_EQ(Text("PopupDialogController(Clone)/Window/Context"), StringDatabase::GetString("UI_FailSurvivorCompose"));
    EXPECT_EQ(profile().gold, 5000);
    EXPECT_EQ(profile().survivors[kMarcus], 1);
    EXPECT_EQ(profile().survivors[kLena], 1);
    EXPECT_FALSE(Shown("LoadingTopPanel"));
    EXPECT_FALSE(Shown(At("ComposeDisplayPanel")));
    ASSERT_TRUE(Click("UI Root/PopupDialogController(Clone)/Window/Buttons/ConfirmButton"));
    // The inputs and the start button stay for another try, which rolls again.
    EXPECT_TRUE(Shown(At("ComposePanel/Grid/Input_1/Current")));
    EXPECT_TRUE(Shown(At("ComposePanel/ComposeButton")));
    // StartCompose uses the same seed again, so the roll is unchanged and only the new row turns
    // the refusal into a NORMAL card.
    SetRow(SurvivorComposeDataType::Normal_Normal, {0, 0, 100});  // now NORMAL
    StartCompose();
    StepFor(0.6f);
    EXPECT_EQ(profile().gold, 5000 - kPrice);
    EXPECT_EQ(profile().survivors[kMarcus], 0);
}

TEST_F(SurvivorComposeTest, TheGoldIsTestedAtTheStartAndAgainAtTheConfirm) {
    // One gold short, so the start button leads to the shortage notice instead of the purchase
    // question.
    profile().gold = kPrice - 1;
    OpenCompose({kMarcus, kLena}, {kMarcus, kLena});
    ASSERT_TRUE(Click("UI Root/" + At("ComposePanel/ComposeButton")));
    EXPECT_EQ(Text("PopupDialogController(Clone)/Window/Context"), StringDatabase::GetString("UI_NotEnoughGoldDesc"));
    ASSERT_TRUE(Click("UI Root/PopupDialogController(Clone)/Window/Buttons/ConfirmButton"));
    ASSERT_TRUE(Shown("CenterAnchor/ChargeShopContainer"));
    EXPECT_EQ(lobby()->chargeShopContainer->chargeType, ShopData::ChargeType::_Gold);
    lobby()->chargeShopContainer->OnClose();

    // A balance equal to the price passes the first test, so the second one is what stops the
    // purchase below.
    profile().gold = kPrice;
    ASSERT_TRUE(Click("UI Root/" + At("ComposePanel/ComposeButton")));
    profile().gold = 500;  // spent while the dialog asked
    ASSERT_TRUE(Click("UI Root/PopupDialogController(Clone)/Window/Buttons/ConfirmButton"));
    // Waits well past the pause before a roll, so the unchanged gold and cards show that no roll
    // happened rather than one still to come.
    StepFor(1.0f);
    EXPECT_EQ(Text("PopupDialogController(Clone)/Window/Context"), StringDatabase::GetString("UI_NotEnoughGoldDesc"));
    EXPECT_EQ(profile().gold, 500);
    EXPECT_EQ(profile().survivors[kMarcus], 1);
    EXPECT_EQ(profile().survivors[kLena], 1);
    EXPECT_FALSE(Shown(At("ComposeDisplayPanel")));
}

}  // namespace
}  // namespace game::testing
