// The versus match's top view as the battle drives it: a row per seated player (score and HP),
// the match clock and the boss's relayed HP. MultiTopViewContainer (versus/) implements it; the
// battle HUD places it (InGameController::multiTopViewContainer). Without one the battle keeps no
// rows and no clock.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class VersusTopView : public engine::Behaviour {
public:
    struct PlayerRow {
        int score = 0;
        int rank = 0;
        int currentHP = 0;
    };
    using EndListener = std::function<void(bool isSuccess, bool isResiveData)>;

    bool isStartTimmer = false;
    std::map<std::string, PlayerRow> playerList;

    virtual void Init(EndListener callback) = 0;
    virtual void StartTimmer() = 0;
    virtual void PauseTimmer() = 0;
    virtual void UpdatePlayerScorePlus(const std::string& id, int score) = 0;
    virtual void UpdatePlayerHP(const std::string& id, int damege, int hp) = 0;
    virtual void UpdateDisconnectedPlayerHP(const std::string& id) = 0;
    virtual void UpdateBossHP(int hp) = 0;
};

}  // namespace game
