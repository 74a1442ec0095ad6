// The versus mode's AI rival as the battle and the lobby see it: whether it plays this match and
// when it shoots the boss. MultiAIManager (versus/) implements it; app/ installs it. By default
// no rival plays and it never shoots.
#pragma once

#include "foundation/ports/port.h"

namespace game {

class VersusAiRival {
public:
    virtual ~VersusAiRival() = default;

    bool isMultiAIStart = false;
    int multiAIWaitingTime = 30;
    bool isAiShotShort = false;
    float aiBossShotTime = 0;

    virtual void Initialize() {
        isMultiAIStart = false;
        isAiShotShort = false;
        aiBossShotTime = 0;
    }

    virtual void Reset() {
        isAiShotShort = false;
        aiBossShotTime = 0;
    }

    virtual void AIBossShot() {}
};

}  // namespace game
