// The versus result panel as the battle shows it. MultiResultContainer (versus/) implements it;
// the battle HUD places it (InGameController::multiResultContainer). Without one a versus match
// ends without a panel.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class VersusResultView : public engine::Behaviour {
public:
    // The panel's close button: the back key leaves the match only while it shows.
    engine::Ptr<engine::GameObject> button;

    // Shows the panel with the outcome.
    virtual void SetResult(bool isSuccess) = 0;
};

}  // namespace game
