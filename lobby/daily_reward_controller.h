// The daily reward strip: seven days, each paying one item of the daily reward table. A day can be
// claimed once a whole day (24 hours of the tamper-resistant clock) has passed since the last
// claim; days are claimed in order, a missed day does not break the run, and after the seventh
// the run starts again at day 1. The lobby opens the strip at its start when a day can be claimed,
// and its back key closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

class DailyRewardController : public engine::Behaviour {
public:
    static constexpr int totalDailyCount = 7;

    // One per day; each has a panel (its alpha dims the day) and the children "ItemIcon",
    // "ValueCountLabel", "TodayLine", "TodayLine/OkButton" and "CheckMark".
    std::vector<engine::Ptr<engine::GameObject>> dailyButtonContainers;
    std::string nowRecvItem;
    int nowRecvItemValue = 0;

    // Complete days since the last claim, truncated toward zero; a day can be claimed when above 0.
    static long long DaysSinceLastClaim();
    bool IsNewRecvItem() const;
    // Fills the seven days from the table and the profile, and shows the strip.
    void Open();
    // The claim button: pays the day that can be claimed now.
    void OnRecvItem();
    // Hides the strip with the back sound.
    void OnClose();

    static void Describe(engine::TypeInfo<DailyRewardController>& t);

private:
    void FillDay(engine::GameObject& container, int day, int claimedDays, bool claimable);
    // The item's name in the claim dialog and the text of its analytics event; both empty for an
    // item type the strip does not know.
    struct Grant {
        std::string itemName;
        std::string eventText;
    };
    Grant GrantItem();
};

}  // namespace game
