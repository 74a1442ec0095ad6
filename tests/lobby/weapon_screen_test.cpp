// The Weapon tab on the real Lobby scene and data: the list's order and marks, the preview and
// gauges of the selected weapon, its one action (buy, equip, bundle notice), and the purchase with
// its balance tests, saved at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/text/string_database.h"
#include "foundation/util/vx_util.h"
#include "lobby/charge_shop_container.h"
#include "lobby/lobby_ui.h"
#include "lobby/model_view_texture.h"
#include "lobby/weapon_view_container.h"
#include "lobby/weapon_view_item_container.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

// Opens the Weapon tab with a prepared profile and follows a selection through to its effect on
// the list, the preview and the stored profile. Selecting a row shows its model and gauges and
// decides which action the tab offers. Buying or equipping then changes the profile, saves it and
// builds the list again. Slots are chosen separately from weapons, and an equip joins the two, so
// tests that equip click a slot first. Rows are addressed by the weapon's index, which is also
// their name in the grid.
constexpr const char* kTab = "CenterAnchor/WeaponViewContainer";

// The real data's weapons used below.
constexpr int kM1911 = 0, kAk47 = 1, kMosin = 2, kR870 = 3, kM4A1 = 5, kSvd = 7, kScarH = 8, kAa12 = 10;

class WeaponScreenTest : public LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        profile().currentStageIndex = 10;  // the tab open, weapons up to stage 10 reached
    }

    // The lobby opened on the Weapon tab.
    void OpenWeapons() {
        // The profile must be complete before this, because progress, ownership and slots decide
        // what the tab shows when it opens.
        OpenLobby();
        ASSERT_TRUE(Click("UI Root/BottomAnchor/Weapon"));
        ASSERT_TRUE(Shown(kTab));
    }
    static WeaponViewContainer& tab() { return *lobby()->weaponViewContainer; }
    static std::string At(const std::string& path) { return std::string(kTab) + "/" + path; }

    // The list's row names, in list order.
    static std::vector<std::string> RowOrder() {
        std::vector<std::string> names;
        for (engine::Transform* row : tab().grid->GetChildList()) names.push_back(row->gameObject().name());
        return names;
    }
    static WeaponViewItemContainer& Row(int weaponIndex) {
        engine::GameObject* row = Find(At("ScrollView/Grid/" + std::to_string(weaponIndex)));
        EXPECT_NE(row, nullptr) << weaponIndex;
        return *row->GetComponent<WeaponViewItemContainer>();
    }
    // A row's click, also for rows scrolled out of the list's window.
    void Select(int weaponIndex) {
        // Calls the row's handler directly, because a click by screen position reaches only rows
        // inside the scroll window.
        Row(weaponIndex).OnClickItem();
        Step();
    }
    static bool RowShows(int weaponIndex, const std::string& child) {
        return Shown(At("ScrollView/Grid/" + std::to_string(weaponIndex) + "/" + child));
    }
    static engine::Color ColorOf(const std::string& path) {
        return Find(path)->GetComponent<engine::UISprite>()->color();
    }
    bool ConfirmDialog() { return Click("UI Root/PopupDialogController(Clone)/Window/Buttons/ConfirmButton"); }
    static std::string DialogText() { return Text("PopupDialogController(Clone)/Window/Context"); }

    // The profile as stored, read back into Common::mainUserInfo.
    UserInfo& StoredProfile() {
        // Replaces the live profile with one read from storage. Later calls of profile() give the
        // reloaded one, so checks on the live values have to come first.
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->LoadData();
        return profile();
    }
};

TEST_F(WeaponScreenTest, ListsTheSlotsInOrderThenOwnedWeaponsThenTheRestEachOnce) {
    profile().currentWeapons = {kAk47, kM1911};
    profile().weapon[kM4A1] = 1;
    OpenWeapons();
    // Slots first in slot order, 1 then 0, then the owned 5, then the rest by index. The three
    // weapons already listed are left out of the tail, which gives twelve rows for twelve weapons.
    const std::vector<std::string> expected = {"1", "0", "5", "2", "3", "4", "6", "7", "8", "9", "10", "11"};
    EXPECT_EQ(RowOrder(), expected);
    EXPECT_TRUE(RowShows(kAk47, "SlotLabel"));
    EXPECT_EQ(Text(At("ScrollView/Grid/1/SlotLabel")), "SLOT 1");
    EXPECT_EQ(Text(At("ScrollView/Grid/0/SlotLabel")), "SLOT 2");
    // A weapon in a slot shows the slot's label in place of the owned mark.
    EXPECT_FALSE(RowShows(kAk47, "OwnedLabel"));
    EXPECT_TRUE(RowShows(kM4A1, "OwnedLabel"));
    EXPECT_FALSE(RowShows(kM4A1, "SlotLabel"));
    EXPECT_FALSE(RowShows(kMosin, "OwnedLabel"));
    EXPECT_EQ(Find(At("ScrollView/Grid/2/Icon"))->GetComponent<engine::UISprite>()->spriteName(), "SniperMosinNagantThum");

    EXPECT_EQ(Text(At("Weapon_1/NameLabel")), "AK-47");
    EXPECT_EQ(Text(At("Weapon_2/NameLabel")), "M1911");
    EXPECT_FALSE(Shown(At("Weapon_1/SlotNumberLabel")));
    EXPECT_TRUE(Shown(At("Weapon_1/SelectBG"))) << "slot 1 is chosen at opening";
    EXPECT_FALSE(Shown(At("Weapon_2/SelectBG")));
    EXPECT_TRUE(RowShows(kAk47, "SelectBG")) << "slot 1's weapon is previewed";
    EXPECT_FALSE(RowShows(kM1911, "SelectBG"));
}

TEST_F(WeaponScreenTest, ThePreviewShowsTheSelectedModelPlacedByItsRowAndTurning) {
    OpenWeapons();
    Select(kMosin);
    const WeaponData& row = *GameDataBase::GetInstance().GetWeaponData(kMosin);
    // A handle to the first model, kept so that the test can see it go away after the next
    // selection.
    const engine::Ptr<engine::GameObject> model = tab().nowModelInView;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "SniperMosinNagant(Clone)");
    EXPECT_EQ(model->transform().parent(), &tab().modelViewPoint->transform());
    EXPECT_EQ(model->transform().localPosition(), engine::Vector3(row.modelPositionX, row.modelPositionY, row.modelPositionZ));
    EXPECT_EQ(model->transform().localScale(), engine::Vector3(row.modelScaleX, row.modelScaleY, row.modelScaleZ));
    // Rotations are compared by the angle between them, because different Euler angles can
    // describe the same rotation and the conversion rounds.
    EXPECT_LT(engine::Quaternion::Angle(model->transform().localRotation(),
                                        engine::Quaternion::Euler(row.modelRotationX, row.modelRotationY, row.modelRotationZ)),
              0.01f);
    EXPECT_EQ(Text(At("ModelViewContainerNameLabel")), "Mosin-Nagant");
    EXPECT_TRUE(tab().modelViewPoint->IsPlaying(WeaponViewContainer::kStandState));

    // The next selection replaces the model; the stand keeps turning.
    const float before = tab().modelViewPoint->transform().localEulerAngles().y;
    Select(kM1911);
    EXPECT_EQ(tab().nowModelInView->name(), "PistolM1911(Clone)");
    // Gives the replaced model time to be destroyed and the stand time to turn visibly.
    StepFor(1.0f);
    EXPECT_FALSE(model) << "the old model is gone";
    EXPECT_NE(tab().modelViewPoint->transform().localEulerAngles().y, before);
    // Seen by the preview's own camera only, which draws while the tab shows.
    auto* camera = Find(At("ModelView"))->GetComponent<ModelViewTexture>()->modelCamera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->isActiveAndEnabled());
    // A mask with the single bit of the model's layer, so the preview camera draws nothing else in
    // the scene.
    EXPECT_EQ(camera->cullingMask, 1 << tab().nowModelInView->layer());
    ASSERT_TRUE(Click("UI Root/BottomAnchor/Battle"));
    // Leaving the tab must stop the preview's camera as well, not only hide its picture.
    EXPECT_FALSE(camera->isActiveAndEnabled());
}

TEST_F(WeaponScreenTest, AGaugeLightsAsManySegmentsAsItsValue) {
    OpenWeapons();
    const engine::Color on = tab().weaponAbilityGameOnColor->color();
    const engine::Color off = tab().weaponAbilityGameOffColor->color();
    // With equal colours every segment check below would pass whatever the gauge does.
    ASSERT_NE(on, off);
    // A copy, so the changed values do not reach the database row that the other code reads.
    WeaponData weapon = *GameDataBase::GetInstance().GetWeaponData(kAk47);
    // Covers empty, one, partly filled, full and a value above the number of segments, which must
    // light all of them and write past none.
    for (int value : {0, 1, 7, 10, 12}) {
        SCOPED_TRACE(value);
        weapon.damageDisplayGage = value;
        // Runs against the damage value so that exchanged gauges would be noticed: damage 7 gives
        // accuracy 3, and damage 12 is capped at 10 and gives 0.
        weapon.accuracyDisplayGage = 10 - std::min(value, 10);
        weapon.bulletCount = 30 + value;
        tab().SetWeaponAbility(weapon);
        for (int k = 0; k < WeaponViewContainer::kGaugeSegments; ++k) {
            EXPECT_EQ(tab().weaponDamageGage[k]->color(), k < value ? on : off) << "segment " << k;
            EXPECT_EQ(tab().weaponAccuracyGage[k]->color(), k < 10 - std::min(value, 10) ? on : off) << "segment " << k;
        }
        EXPECT_EQ(tab().weaponClipSizeLabel->text(), std::to_string(30 + value));
    }
}

// What a selected weapon offers, by its row and the profile.
TEST_F(WeaponScreenTest, TheActionFollowsProgressOwnershipBundleAndCurrency) {
    GameDataBase& data = GameDataBase::GetInstance();
    data.weaponDatase.at(kAa12).gold = 500;  // a bundle weapon with a price still shows the bundle notice
    // Far enough in the stages that no weapon used here is covered for lack of progress, so the
    // other rules decide.
    profile().currentStageIndex = 40;
    profile().weapon[kM4A1] = 1;
    OpenWeapons();
    struct Case {
        int weapon;
        bool buy, equip, package;
        const char* mark;
        std::uint32_t background;
    };
    // At most one of the three flags is set in each case, and the AK-47 offers nothing at all. The
    // mark and the background are read only for weapons that can be bought, so the other cases
    // leave them blank.
    for (const Case& c : {Case{kMosin, true, false, false, "Mark_Gold", 0xaed400ff},
                          Case{kScarH, true, false, false, "Mark_Dia", 0xff49cdff},
                          Case{kAa12, false, false, true, "", 0}, Case{kM4A1, false, true, false, "", 0},
                          Case{kAk47, false, false, false, "", 0}}) {
        SCOPED_TRACE(c.weapon);
        Select(c.weapon);
        EXPECT_EQ(Shown(At("BuyButton")), c.buy);
        EXPECT_EQ(Shown(At("EquipButton")), c.equip);
        EXPECT_EQ(Shown(At("PackageItemLabel")), c.package);
        EXPECT_TRUE(RowShows(c.weapon, "SelectBG"));
        if (!c.buy) continue;
        const WeaponData& row = *data.GetWeaponData(c.weapon);
        // A price in gold comes before one in dia, so dia is shown only where the gold price is
        // zero.
        EXPECT_EQ(Text(At("BuyButton/PriceLabel")), VxUtil::FormatComma(row.gold > 0 ? row.gold : row.dia));
        EXPECT_EQ(Find(At("BuyButton/Icon"))->GetComponent<engine::UISprite>()->spriteName(), c.mark);
        EXPECT_EQ(ColorOf(At("BuyButton/Background")), LobbyStyle::Hex(c.background));
    }
    EXPECT_TRUE(RowShows(kAa12, "Lock"));
    EXPECT_TRUE(RowShows(kAa12, "Lock/UnLockPackageLabel"));
    EXPECT_FALSE(RowShows(kAa12, "Lock/UnLockStageLabel"));
}

TEST_F(WeaponScreenTest, AWeaponBeyondTheProgressIsCoveredAndOffersNothingEvenWhenOwned) {
    profile().currentStageIndex = 10;
    profile().weapon[kSvd] = 1;  // a bundle can grant one early
    profile().weapon[kAa12] = 1;
    OpenWeapons();
    // One weapon is owned and the other is not, yet both are covered and offer nothing: progress
    // is tested before ownership.
    for (int weapon : {kSvd, 9}) {
        SCOPED_TRACE(weapon);
        EXPECT_TRUE(RowShows(weapon, "Lock"));
        EXPECT_EQ(Text(At("ScrollView/Grid/" + std::to_string(weapon) + "/Lock/UnLockStageLabel")),
                  "Stage " + std::to_string(GameDataBase::GetInstance().GetWeaponData(weapon)->unLockStageIndex));
        // A covered weapon can still be selected and looked at; only the actions are withheld.
        Select(weapon);
        EXPECT_NE(tab().nowModelInView, nullptr) << "still previewed";
        EXPECT_FALSE(Shown(At("BuyButton")));
        EXPECT_FALSE(Shown(At("EquipButton")));
    }
    EXPECT_TRUE(RowShows(kSvd, "OwnedLabel"));
    // A bought bundle weapon loses the bundle's cover and shows it is owned.
    EXPECT_FALSE(RowShows(kAa12, "Lock"));
    EXPECT_TRUE(RowShows(kAa12, "OwnedLabel"));
}

TEST_F(WeaponScreenTest, BuyingTakesTheGoldSavesAndOffersToEquip) {
    // The Mosin-Nagant costs 1000, so 500 must be left after the purchase.
    profile().gold = 1500;
    OpenWeapons();
    ASSERT_TRUE(Click(std::string("UI Root/") + At("ScrollView/Grid/2")));
    ASSERT_TRUE(Click(std::string("UI Root/") + At("BuyButton")));
    ASSERT_EQ(DialogCount(), 1);
    EXPECT_NE(DialogText().find("Mosin-Nagant"), std::string::npos);
    EXPECT_EQ(profile().weapon[kMosin], 0) << "nothing before the confirm";
    ASSERT_TRUE(ConfirmDialog());
    EXPECT_EQ(profile().gold, 500);
    EXPECT_EQ(profile().weapon[kMosin], 1);
    EXPECT_EQ(Text("TopRightAnchor/Gold/Label"), "500");
    // Still one dialog: the question has closed and the notice of the purchase has taken its
    // place.
    ASSERT_EQ(DialogCount(), 1);
    EXPECT_NE(DialogText().find("[00ff00][Mosin-Nagant][-]"), std::string::npos);
    EXPECT_TRUE(RowShows(kMosin, "OwnedLabel"));
    // The two slots fill places 0 and 1, so the new weapon moves to place 2.
    EXPECT_EQ(RowOrder()[2], "2") << "owned weapons come right after the slots";
    EXPECT_FALSE(Shown(At("BuyButton")));
    EXPECT_TRUE(Shown(At("EquipButton")));
    EXPECT_TRUE(RowShows(kMosin, "SelectBG"));
    EXPECT_EQ(StoredProfile().gold, 500);
    // By now profile() is the reloaded one, so this checks that the weapon was saved along with
    // the gold.
    EXPECT_EQ(profile().weapon[kMosin], 1);
}

TEST_F(WeaponScreenTest, AShortageChangesNothingAndOffersTheShopOnTheMissingCurrency) {
    GameDataBase& data = GameDataBase::GetInstance();
    data.weaponDatase.at(kMosin).dia = 50;  // priced in both: both balances are needed, gold is taken
    // One gold short with more than enough cash, so only the gold test can refuse. The later case
    // reverses this with enough gold and 49 cash against a price of 50.
    profile().gold = 999;
    profile().cash = 100;
    OpenWeapons();
    Select(kMosin);
    ASSERT_TRUE(Click(std::string("UI Root/") + At("BuyButton")));
    EXPECT_EQ(DialogText(), StringDatabase::GetString("UI_NotEnoughGoldDesc"));
    ASSERT_TRUE(ConfirmDialog());
    ASSERT_TRUE(Shown("CenterAnchor/ChargeShopContainer"));
    EXPECT_EQ(lobby()->chargeShopContainer->chargeType, ShopData::ChargeType::_Gold);
    // The shop is closed again so that the next click reaches the weapon tab underneath.
    lobby()->chargeShopContainer->OnClose();

    profile().gold = 1000;
    profile().cash = 49;
    ASSERT_TRUE(Click(std::string("UI Root/") + At("BuyButton")));
    EXPECT_EQ(DialogText(), StringDatabase::GetString("UI_NotEnoughCashDesc"));
    ASSERT_TRUE(ConfirmDialog());
    EXPECT_EQ(lobby()->chargeShopContainer->chargeType, ShopData::ChargeType::_Dia);
    lobby()->chargeShopContainer->OnClose();
    EXPECT_EQ(profile().weapon[kMosin], 0);

    // Both balances now equal their prices exactly, 1000 gold and 50 cash, which is enough.
    profile().cash = 50;
    ASSERT_TRUE(Click(std::string("UI Root/") + At("BuyButton")));
    ASSERT_TRUE(ConfirmDialog());
    EXPECT_EQ(profile().weapon[kMosin], 1);
    EXPECT_EQ(profile().gold, 0);
    EXPECT_EQ(profile().cash, 50) << "only the gold is taken";
}

TEST_F(WeaponScreenTest, TheConfirmTestsTheBalanceAgainSoGoldNeverGoesBelowZero) {
    profile().gold = 1000;
    OpenWeapons();
    Select(kMosin);
    ASSERT_TRUE(Click(std::string("UI Root/") + At("BuyButton")));
    // The first balance test has already passed with 1000. Without the second one, the purchase
    // would leave 300 - 1000 = -700.
    profile().gold = 300;  // spent elsewhere while the dialog asked
    ASSERT_TRUE(ConfirmDialog());
    EXPECT_EQ(profile().weapon[kMosin], 0);
    EXPECT_EQ(profile().gold, 300);
    EXPECT_EQ(DialogText(), StringDatabase::GetString("UI_NotEnoughGoldDesc"));
}

TEST_F(WeaponScreenTest, EquipFillsTheChosenSlotSavesAndRelistsOneWeaponPerSlot) {
    profile().currentWeapons = {kAk47, kM1911};
    profile().weapon[kR870] = 1;
    OpenWeapons();
    // The slot is chosen before the weapon, because the equip goes into whichever slot is selected
    // at that moment.
    ASSERT_TRUE(Click(std::string("UI Root/") + At("Weapon_2")));
    EXPECT_EQ(tab().selectCurrentWeaponSlotNo, 1);
    EXPECT_TRUE(Shown(At("Weapon_2/SelectBG")));
    EXPECT_FALSE(Shown(At("Weapon_1/SelectBG")));
    Select(kR870);
    ASSERT_TRUE(Click(std::string("UI Root/") + At("EquipButton")));
    EXPECT_EQ(profile().currentWeapons, (std::vector<int>{kAk47, kR870}));
    EXPECT_EQ(Text(At("Weapon_2/NameLabel")), "Remington 870");
    EXPECT_EQ(RowOrder()[1], "3");
    EXPECT_EQ(Text(At("ScrollView/Grid/3/SlotLabel")), "SLOT 2");
    // Equipping takes nothing away: the weapon it replaced goes back among the owned ones.
    EXPECT_TRUE(RowShows(kM1911, "OwnedLabel")) << "the weapon it replaced is still owned";
    EXPECT_FALSE(Shown(At("EquipButton")));
    // A weapon in either slot offers no equip, so it never stands in both.
    for (int weapon : {kAk47, kR870}) {
        Select(weapon);
        EXPECT_FALSE(Shown(At("EquipButton")));
    }
    // Calls the handler although its button is hidden and the selected R870 already stands in slot
    // 2. The slots must stay as they are, so the rule does not depend on the button alone.
    tab().OnEquipWeaponButton();
    EXPECT_EQ(profile().currentWeapons, (std::vector<int>{kAk47, kR870}));
    EXPECT_EQ(StoredProfile().currentWeapons, (std::vector<int>{kAk47, kR870}));
}

TEST_F(WeaponScreenTest, ReopeningChoosesSlotOneAgainAndClosingRemovesTheRows) {
    OpenWeapons();
    ASSERT_TRUE(Click(std::string("UI Root/") + At("Weapon_2")));
    ASSERT_TRUE(Click("UI Root/BottomAnchor/Battle"));
    // One frame lets the destroyed rows leave the grid before it is counted.
    Step();
    EXPECT_TRUE(tab().grid->GetChildList().empty());
    // The tab's own list must be emptied too, or it would keep entries for rows that are gone.
    EXPECT_TRUE(tab().weaponViewItemContainers.empty());
    ASSERT_TRUE(Click("UI Root/BottomAnchor/Weapon"));
    EXPECT_EQ(tab().selectCurrentWeaponSlotNo, 0);
    EXPECT_TRUE(Shown(At("Weapon_1/SelectBG")));
    // One row per weapon in the data shows that reopening did not add to rows left over from the
    // first visit.
    EXPECT_EQ(RowOrder().size(), GameDataBase::GetInstance().weaponDatase.size());
}

}  // namespace
}  // namespace game::testing
