// The daily reward strip: seven days, one claimable once a day of the tamper-resistant clock. The
// lobby opens it at its start when a day can be claimed, and its back key closes it. Filled in by
// the daily reward's work; until then no day is claimable and the strip only shows and hides.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class DailyRewardController : public engine::Behaviour {
public:
    bool IsNewRecvItem() const;
    void Open();
    // Hides the strip with the back sound.
    void OnClose();

    static void Describe(engine::TypeInfo<DailyRewardController>& t);
};

}  // namespace game
