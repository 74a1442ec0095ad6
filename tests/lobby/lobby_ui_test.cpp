// The lobby's shared pieces: the price rule, the shortage prompt that leads to the currency-pack
// shop, and the filling of a list from rows.
#include <gtest/gtest.h>

#include "engine/ui/ui_grid.h"
#include "lobby/charge_shop_container.h"
#include "lobby/lobby_ui.h"
#include "lobby/shortage_prompt.h"
#include "foundation/text/string_database.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

// Checks three helpers that lobby screens share: LobbyPrice picks the currency, ShortagePrompt
// compares a price with the profile's balance and leads to the shop, and FillRows builds a list's
// children from keys. The price rule needs no lobby and runs as a plain test; the other two use
// this fixture and open the lobby first. The shortage test goes the whole way from the failed
// payment through the dialog's confirm to the shop's selected tab.
class LobbyUiTest : public LobbyWorld {};

TEST(LobbyPrice, GoldFirstThenDiaElseFree) {
    // Gold wins whenever it is positive, even beside a dia price: 500 and 20 cost 500 gold. Zero
    // and negative both mean unset, so -5 and 20 cost 20 dia, and -1 and -1 give no price at all.
    struct Case {
        int gold, dia;
        std::optional<ShopData::ChargeType> currency;
        int amount;
    };
    for (const Case& c : {Case{500, 0, ShopData::ChargeType::_Gold, 500}, Case{500, 20, ShopData::ChargeType::_Gold, 500},
                          Case{0, 20, ShopData::ChargeType::_Dia, 20}, Case{-5, 20, ShopData::ChargeType::_Dia, 20},
                          Case{0, 0, std::nullopt, 0}, Case{-1, -1, std::nullopt, 0}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " / " + std::to_string(c.dia));
        const std::optional<LobbyPrice> price = LobbyPrice::Of(c.gold, c.dia);
        ASSERT_EQ(price.has_value(), c.currency.has_value());
        // A free row ends here, before either optional is read; the ASSERT above has made sure
        // that both are empty.
        if (!price) continue;
        EXPECT_EQ(price->currency, *c.currency);
        EXPECT_EQ(price->amount, c.amount);
    }
}

TEST_F(LobbyUiTest, AShortageAsksAndItsConfirmOpensTheShopOnTheMissingCurrency) {
    profile().gold = 100;
    profile().cash = 3;
    OpenLobby();
    // A balance equal to the price is enough, and a payable price raises no dialog.
    EXPECT_TRUE(ShortagePrompt::CanPay({ShopData::ChargeType::_Gold, 100}));
    EXPECT_TRUE(ShortagePrompt::CanPay({ShopData::ChargeType::_Dia, 3}));
    EXPECT_EQ(DialogCount(), 0);
    struct Case {
        ShopData::ChargeType currency;
        const char* text;
    };
    for (const Case& c : {Case{ShopData::ChargeType::_Gold, "UI_NotEnoughGoldDesc"},
                          Case{ShopData::ChargeType::_Dia, "UI_NotEnoughCashDesc"}}) {
        SCOPED_TRACE(c.text);
        // 101 is more than either balance, 100 gold or 3 dia. The call does more than answer: on
        // false it has also opened the dialog read below.
        EXPECT_FALSE(ShortagePrompt::CanPay({c.currency, 101}));
        auto* dialog = engine::FindObjectOfType<PopupDialogController>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->contextLabel->text(), StringDatabase::GetString(c.text));
        dialog->OnConfirm();
        Step();
        ASSERT_TRUE(Shown("CenterAnchor/ChargeShopContainer"));
        EXPECT_EQ(lobby()->chargeShopContainer->chargeType, c.currency);
        // Closed so that the next currency has to open the shop again; left open, it would satisfy
        // the Shown check by itself.
        lobby()->chargeShopContainer->OnClose();
        Step();
    }
    // CanPay only asks, so even the calls that returned true have taken nothing.
    EXPECT_EQ(profile().gold, 100);
    EXPECT_EQ(profile().cash, 3);
}

TEST_F(LobbyUiTest, RowsAreMadeOnePerKeyNamedByItAndReplacedOnTheNextFill) {
    OpenLobby();
    engine::GameObject* holder = engine::GameObject::Create("List", &Find("CenterAnchor")->transform());
    auto* grid = holder->AddComponent<engine::UIGrid>();
    engine::GameObject* rowTemplate = LoadTemplate("Row", R"({"name": "Row", "children": [{"name": "Label"}]})");
    std::vector<int> filled;
    // The keys are out of order on purpose of the check below: rows are filled in the order given,
    // not sorted, and each row already has its name when the callback runs.
    FillRows(*grid, rowTemplate, {7, 2, 11}, [&](engine::GameObject& row, int key) {
        EXPECT_EQ(row.name(), std::to_string(key));
        filled.push_back(key);
    });
    EXPECT_EQ(filled, (std::vector<int>{7, 2, 11}));
    EXPECT_EQ(holder->transform().childCount(), 3);
    FillRows(*grid, rowTemplate, {4}, [](engine::GameObject&, int) {});
    // The three old rows are gone as soon as the call returns, with no Step in between; added to
    // them, the new row would make four.
    EXPECT_EQ(holder->transform().childCount(), 1);
    EXPECT_EQ(holder->transform().GetChild(0)->gameObject().name(), "4");
}

}  // namespace
}  // namespace game::testing
