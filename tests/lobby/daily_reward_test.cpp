// The daily reward strip: which day can be claimed by the tamper-resistant clock, how the seven
// days are drawn, and what a claim pays and stores.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/util/number_format.h"
#include "lobby/daily_reward_controller.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

constexpr const char* kStrip = "CenterAnchor/DailyRewardController";

// A test writes the claim history into the profile first and then opens the lobby, because the
// strip decides at that moment whether to open by itself and which day is due.
class DailyRewardTest : public LobbyWorld {
protected:
    // The last claim `ago` before now, with `claimed` days of the run claimed.
    void LastClaim(std::chrono::milliseconds ago, int claimed) {
        // A negative `ago` puts the claim in the future, which one of the cases below uses.
        profile().dailyRewardItemDate = Common::NowTime() - ago;
        profile().dailyRewardItemContCount = claimed;
    }
    void NeverClaimed() {
        // The minimum date stands for no claim at all, so the first day is due at once.
        profile().dailyRewardItemDate = DateTimeMinValue();
        profile().dailyRewardItemContCount = 0;
    }
    DailyRewardController& strip() { return *lobby()->dailyRewardController; }
    // Days count from 0 in these tests but the objects are named from 1: Day(3, "TodayLine") ends
    // in "/Day4/TodayLine".
    static std::string Day(int day, const std::string& child = "") {
        return std::string(kStrip) + "/Day" + std::to_string(day + 1) + (child.empty() ? "" : "/" + child);
    }
    static float DayAlpha(int day) { return Find(Day(day))->GetComponent<engine::UIPanel>()->alpha(); }
    // The one day whose claim button shows, or -1.
    static int ClaimableDay() {
        // -2 marks more than one claim button. With buttons on days 2 and 5, found goes from -1 to
        // 2 and then to -2, which matches no expected day, so a doubled button fails the test.
        int found = -1;
        for (int day = 0; day < 7; ++day)
            if (Shown(Day(day, "TodayLine/OkButton"))) found = found == -1 ? day : -2;
        return found;
    }
    static std::string DialogText() {
        auto* dialog = engine::FindObjectOfType<PopupDialogController>();
        // A missing dialog or label gives a readable text instead of a null dereference, so the
        // comparison fails with a clear message.
        return dialog && dialog->contextLabel ? dialog->contextLabel->text() : "<no dialog>";
    }
    // The analytics events sent so far.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& call : services->calls)
            if (call.rfind("LogAppEvent(", 0) == 0) events.push_back(call);
        return events;
    }
};

TEST_F(DailyRewardTest, ADayCanBeClaimedOnceAWholeDayHasPassed) {
    struct Case {
        const char* what;
        std::optional<std::chrono::milliseconds> ago;  // none: never claimed
        int claimed;
        bool opensAtStart;
        int claimableDay;
    };
    const Case cases[] = {
        {"never claimed", std::nullopt, 0, true, 0},
        {"23 h 59 min ago", hours(23) + minutes(59), 3, false, -1},
        {"exactly 24 h ago", hours(24), 3, true, 3},
        {"ten days ago: missed days are not paid and do not reset the run", hours(240), 3, true, 3},
        {"a claim in the future (another device's profile)", -hours(30), 3, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ago) LastClaim(*c.ago, c.claimed);
        else NeverClaimed();
        OpenLobby();
        EXPECT_EQ(Shown(kStrip), c.opensAtStart);
        // The strip opens by itself exactly when there is something to claim, so the same expected
        // value serves for both checks.
        EXPECT_EQ(strip().IsNewRecvItem(), c.opensAtStart);
        // Opened by hand as well, since in some cases it stayed closed and its days still have to
        // be drawn for the check below.
        strip().Open();
        // The day due equals the number already claimed: after three claims it is index 3, the
        // fourth day.
        EXPECT_EQ(ClaimableDay(), c.claimableDay);
    }
}

TEST_F(DailyRewardTest, ClaimedDaysAreDimmedExceptTheOneClaimedToday) {
    // One minute short of a day: of the checked days 0 to 2, day 2 still counts as today's, so it
    // keeps full alpha and the today line while days 0 and 1 are dimmed.
    LastClaim(hours(23) + minutes(59), 3);
    OpenLobby();
    strip().Open();
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(Shown(Day(day, "CheckMark")), day < 3);
        EXPECT_FLOAT_EQ(DayAlpha(day), day < 2 ? 0.3f : 1.0f);
        EXPECT_EQ(Shown(Day(day, "TodayLine")), day == 2);
    }
    // The same count of 3 at exactly 24 hours: day 2 is now dimmed too and the today line moves to
    // day 3. The profile alone was changed, so Open has to draw the days again.
    LastClaim(hours(24), 3);
    strip().Open();
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(Shown(Day(day, "CheckMark")), day < 3);
        EXPECT_FLOAT_EQ(DayAlpha(day), day < 3 ? 0.3f : 1.0f);
        EXPECT_EQ(Shown(Day(day, "TodayLine")), day == 3);
    }
}

TEST_F(DailyRewardTest, EachDayShowsItsItemAndAmount) {
    // Set before the lobby opens, so the strip draws its second day from the changed row.
    GameDataBase::GetInstance().dailyRewardItemDatabase[1].value = 0;
    NeverClaimed();
    OpenLobby();
    const auto& rows = GameDataBase::GetInstance().dailyRewardItemDatabase;
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(Find(Day(day, "ItemIcon"))->GetComponent<engine::UISprite>()->spriteName(), rows.at(day).itemType);
    EXPECT_EQ(Text(Day(0, "ValueCountLabel")), "500");
    EXPECT_EQ(Text(Day(1, "ValueCountLabel")), "") << "an amount of 0 shows nothing";
    EXPECT_EQ(Text(Day(3, "ValueCountLabel")), "2,000");
}

TEST_F(DailyRewardTest, AClaimPaysItsItemStoresTheRunAndShowsTheDayAsClaimed) {
    struct Case {
        int day;
        const char* event;
        const char* dialog;
        // A pointer to member lets one loop follow gold, TNT or dia: profile().*c.balance reads
        // whichever balance the case pays into.
        int UserInfo::*balance;
        int amount;
    };
    // The real table: day 1 is 500 gold, day 3 two TNT, day 5 twenty dia.
    const Case cases[] = {
        {0, "LogAppEvent(Daily_Reward, Reward Coin 500, )", "You received Gold ×500!", &UserInfo::gold, 500},
        {2, "LogAppEvent(Daily_Reward, Reward ZoomItem 2, )", "You received TNT ×2!", &UserInfo::currentTNTCount, 2},
        {4, "LogAppEvent(Daily_Reward, Reward Dia 20, )", "You received Dia ×20!", &UserInfo::cash, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // The call log runs on through the rounds; clearing it leaves this round's event alone in
        // Events().
        services->calls.clear();
        // With c.day days claimed and more than 24 hours gone, index c.day is the one due.
        LastClaim(hours(25), c.day);
        profile().gold = profile().cash = 1000;
        profile().currentTNTCount = 1;
        const int before = profile().*c.balance;
        OpenLobby();
        ASSERT_EQ(ClaimableDay(), c.day);
        // Taken before the click, so the stored claim date may be equal or later but not earlier.
        const DateTime clickedAt = Common::NowTime();
        ASSERT_TRUE(Click("UI Root/" + Day(c.day, "TodayLine/OkButton")));

        EXPECT_EQ(profile().*c.balance, before + c.amount);
        const UserInfo stored = StoredProfile();
        // Checked in the stored profile too: the payment, the advanced run and the claim date have
        // to be saved together, or a restart could pay the day twice.
        EXPECT_EQ(stored.*c.balance, before + c.amount);
        EXPECT_EQ(stored.dailyRewardItemContCount, c.day + 1);
        EXPECT_GE(stored.dailyRewardItemDate, clickedAt);
        EXPECT_EQ(Text("TopRightAnchor/Gold/Label"), NumberFormat::Format(profile().gold, "#,##0"));
        EXPECT_EQ(Text("TopRightAnchor/Cash/Label"), NumberFormat::Format(profile().cash, "#,##0"));
        EXPECT_EQ(Events(), std::vector<std::string>{c.event});
        EXPECT_EQ(DialogCount(), 1);
        EXPECT_EQ(DialogText(), c.dialog);
        // Drawn again with nothing left to claim today.
        EXPECT_EQ(ClaimableDay(), -1);
        EXPECT_TRUE(Shown(Day(c.day, "CheckMark")));
        // The today line stays on the day just claimed and does not move on to the next one.
        for (int day = 0; day < 7; ++day) EXPECT_EQ(Shown(Day(day, "TodayLine")), day == c.day) << day;
        EXPECT_FALSE(strip().IsNewRecvItem());
        // The dialog is dismissed so that the next round again counts exactly one.
        engine::FindObjectOfType<PopupDialogController>()->OnConfirm();
        Step(2);
    }
}

TEST_F(DailyRewardTest, ASecondClaimOnTheSameDayPaysNothing) {
    LastClaim(hours(48), 0);
    OpenLobby();
    strip().OnRecvItem();
    // Read after the first claim, so the comparison covers the second one alone. The first claim
    // moved the claim date to now, which is what makes the second too early, even though two days
    // had passed before it.
    const int gold = profile().gold;
    strip().OnRecvItem();
    EXPECT_EQ(profile().gold, gold);
    EXPECT_EQ(profile().dailyRewardItemContCount, 1);
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(DailyRewardTest, AfterTheSeventhDayTheRunStartsAgainAtDayOne) {
    LastClaim(hours(25), 7);
    OpenLobby();
    ASSERT_TRUE(Shown(kStrip));
    // The count goes from 7 back to 0 when the strip opens, before anything is claimed; without
    // that, index 7 would be due and there is no such day.
    EXPECT_EQ(profile().dailyRewardItemContCount, 0);
    EXPECT_EQ(ClaimableDay(), 0);
    for (int day = 0; day < 7; ++day) EXPECT_FALSE(Shown(Day(day, "CheckMark"))) << day;

    // Within the day of the seventh claim every day is checked and the last one is today's.
    LastClaim(hours(1), 7);
    strip().Open();
    EXPECT_EQ(ClaimableDay(), -1);
    for (int day = 0; day < 7; ++day) EXPECT_TRUE(Shown(Day(day, "CheckMark"))) << day;
    EXPECT_TRUE(Shown(Day(6, "TodayLine")));
}

TEST_F(DailyRewardTest, ARunCountOutsideTheRunStartsANewRunInsteadOfBlockingTheStrip) {
    // One value below and one above the valid range of 0 to 7; both are put back to 0 on opening.
    for (int damaged : {-3, 12}) {
        SCOPED_TRACE(damaged);
        LastClaim(hours(25), damaged);
        OpenLobby();
        EXPECT_EQ(ClaimableDay(), 0);
        EXPECT_EQ(profile().dailyRewardItemContCount, 0);
    }
}

TEST_F(DailyRewardTest, AnUnknownItemPaysNothingAndSendsNoEvent) {
    GameDataBase::GetInstance().dailyRewardItemDatabase[0].itemType = "Mark_Unknown";
    LastClaim(hours(25), 0);
    profile().gold = profile().cash = 7;
    OpenLobby();
    strip().OnRecvItem();
    EXPECT_EQ(profile().gold, 7);
    EXPECT_EQ(profile().cash, 7);
    EXPECT_TRUE(Events().empty());
    // The amount still comes from the row, but an unknown type has no name to show, so the text
    // has none before the ×500.
    EXPECT_EQ(DialogText(), "You received ×500!");
    // The day is used up although nothing was paid, so a bad row cannot hold the run on one day.
    EXPECT_EQ(profile().dailyRewardItemContCount, 1);
}

TEST_F(DailyRewardTest, TheCloseButtonHidesTheStrip) {
    NeverClaimed();
    OpenLobby();
    ASSERT_TRUE(Shown(kStrip));
    ASSERT_TRUE(Click("UI Root/" + std::string(kStrip) + "/CloseButton"));
    EXPECT_FALSE(Shown(kStrip));
    // Closing is not claiming: the run has not moved.
    EXPECT_EQ(profile().dailyRewardItemContCount, 0);
}

}  // namespace
}  // namespace game::testing
