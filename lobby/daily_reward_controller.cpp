/*
 * Shows the daily reward strip and pays the day that is due. Open compares the clock with the
 * profile's last claim, restarts a finished run and has FillDay draw each day; while drawing the
 * due day, FillDay also stores its item and value. OnRecvItem pays from those stored fields, so
 * Open must have run before a claim. After paying, it calls Open again to redraw the strip.
 */
#include "lobby/daily_reward_controller.h"

#include <chrono>

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/ports/analytics_events.h"
#include "foundation/text/string_database.h"
#include "foundation/util/debug.h"
#include "foundation/util/number_format.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"

namespace game {

namespace {

constexpr float kClaimedDayAlpha = 0.3f;

UserInfo& Profile() { return *Common::mainUserInfo; }

void SetPanelAlpha(engine::GameObject& container, float alpha) {
    if (auto* panel = container.GetComponent<engine::UIPanel>()) panel->SetAlpha(alpha);
}

}  // namespace

// Counts elapsed time and not calendar dates: a claim made at 23:00 still gives 0 at 08:00 the
// next morning and gives 1 from 23:00 on. A date 30 hours ahead gives -1, which is not claimable
// either.
long long DailyRewardController::DaysSinceLastClaim() {
    using Days = std::chrono::duration<long long, std::ratio<86400>>;
    // duration_cast truncates toward zero, so a last claim in the future (a profile from another
    // device) counts as today.
    return std::chrono::duration_cast<Days>(Common::NowTime() - Profile().dailyRewardItemDate).count();
}

bool DailyRewardController::IsNewRecvItem() const { return DaysSinceLastClaim() > 0; }

void DailyRewardController::Open() {
    UserInfo& user = Profile();
    // Read once, so that the restart and all the days are judged by the same moment.
    const bool claimable = IsNewRecvItem();
    // A count outside the run (a damaged profile) would leave no day to claim for good; it starts
    // a new run like a finished one.
    if (claimable && (user.dailyRewardItemContCount >= totalDailyCount || user.dailyRewardItemContCount < 0))
        user.dailyRewardItemContCount = 0;
    // After the seventh claim the count stays at 7 until the next day is due, so days 0 to 6 all
    // show as claimed; only then does the run go back to 0.
    const int claimedDays = user.dailyRewardItemContCount;
    for (int day = 0; day < totalDailyCount && day < static_cast<int>(dailyButtonContainers.size()); ++day)
        if (engine::GameObject* container = dailyButtonContainers[day].get())
            FillDay(*container, day, claimedDays, claimable);
    SetShown(&gameObject(), true);
}

// Days count from 0, as do the table's keys. With claimedDays at 3, days 0 to 2 are claimed, day 3
// is next and days 4 to 6 lie ahead.
void DailyRewardController::FillDay(engine::GameObject& container, int day, int claimedDays, bool claimable) {
    const GameDataBase& data = GameDataBase::GetInstance();
    auto row = data.dailyRewardItemDatabase.find(day);
    // A day missing from the table leaves its container as it was.
    if (row == data.dailyRewardItemDatabase.end()) return;
    if (engine::GameObject* icon = Child(container, "ItemIcon"))
        if (auto* sprite = icon->GetComponent<engine::UISprite>()) sprite->SetSpriteName(row->second.itemType);
    if (engine::UILabel* amount = ChildLabel(container, "ValueCountLabel")) amount->SetText(NumberFormat::Format(row->second.value, "#,###"));
    engine::GameObject* todayLine = Child(container, "TodayLine");
    engine::GameObject* okButton = Child(container, "TodayLine/OkButton");
    // The plain look comes first because the strip is refilled after a claim; days still ahead
    // match no branch below and keep it.
    SetShown(todayLine, false);
    SetPanelAlpha(container, 1.0f);
    SetShown(Child(container, "CheckMark"), false);

    if (day == claimedDays) {
        if (claimable) {
            // Kept for OnRecvItem, which does not look at the table again. At most one day per
            // filling gets here.
            nowRecvItem = row->second.itemType;
            nowRecvItemValue = row->second.value;
            SetShown(todayLine, true);
            SetShown(okButton, true);
        } else {
            SetShown(okButton, false);
        }
    } else if (day < claimedDays) {
        SetShown(Child(container, "CheckMark"), true);
        SetShown(okButton, false);
        // The day claimed within the last 24 hours stays bright and marked as today's.
        const bool claimedToday = !claimable && day + 1 == claimedDays;
        // With three days claimed and the last one today, day 2 stays at full alpha while days 0
        // and 1 drop to 0.3. Once the next day is due, all three are dimmed.
        SetPanelAlpha(container, claimedToday ? 1.0f : kClaimedDayAlpha);
        SetShown(todayLine, claimedToday);
    }
}

void DailyRewardController::OnRecvItem() {
    // Only a claimable day pays, however often the button is pressed.
    if (!IsNewRecvItem()) return;
    SoundManager::Instance()->PlaySFX("sys_button");
    UserInfo& user = Profile();
    // Date and count move before the grant, so they are already in place when GrantItem's TNT
    // branch saves the profile, and another press finds nothing due.
    user.dailyRewardItemDate = Common::NowTime();
    user.dailyRewardItemContCount += 1;
    const Grant grant = GrantItem();
    // The text is empty for an item type GrantItem does not know, and then no event is sent.
    if (!grant.eventText.empty())
        Port<AnalyticsEvents>::Get().LogAppEvent("Daily_Reward", grant.eventText + std::to_string(nowRecvItemValue), "", true);
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->UpdateUserInfo();
    ShowMessage(Debug::Format(StringDatabase::GetString("UI_DailyRewardDesc"),
                              {grant.itemName, std::to_string(nowRecvItemValue)}));
    // The redraw gives the paid day its check mark and takes its button away. No day is claimable
    // now, so nowRecvItem keeps its value.
    Open();
}

DailyRewardController::Grant DailyRewardController::GrantItem() {
    UserInfo& user = Profile();
    // The table's item type serves twice: as the sprite name of the day's icon and as the key
    // compared here.
    if (nowRecvItem == "Mark_Gold") {
        user.SetUserGold(nowRecvItemValue, "DailyReward_Coin");
        return {StringDatabase::GetString("UI_Gold"), "Reward Coin "};
    }
    if (nowRecvItem == "Mark_Dia") {
        user.SetUserCash(nowRecvItemValue, "DailyReward_Coin");
        return {StringDatabase::GetString("UI_Cash"), "Reward Dia "};
    }
    if (nowRecvItem == "Mark_Tnt") {
        // The count is changed directly on the profile, so the save is requested explicitly.
        user.currentTNTCount += nowRecvItemValue;
        user.SaveData();
        return {StringDatabase::GetString("UI_BuyTNTTitle"), "Reward ZoomItem "};
    }
    return {};
}

void DailyRewardController::OnClose() {
    SetShown(&gameObject(), false);
    SoundManager::Instance()->PlaySFX("sys_back_button");
}

void DailyRewardController::Describe(engine::TypeInfo<DailyRewardController>& t) {
    t.Field("dailyButtonContainers", &DailyRewardController::dailyButtonContainers)
        .Method("Open", &DailyRewardController::Open)
        .Method("OnRecvItem", &DailyRewardController::OnRecvItem)
        .Method("OnClose", &DailyRewardController::OnClose);
}

}  // namespace game
