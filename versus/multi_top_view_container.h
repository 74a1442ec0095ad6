// The versus match's top view: one row per seated player (score and HP), the match clock, and the
// boss's last relayed HP. Stand-in until the versus work lands: rows are plain records, no row
// widgets are made, and nothing starts a versus match yet.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"

namespace game {

class MultiTopViewContainer : public engine::Behaviour {
public:
    struct PlayerRow {
        int score = 0;
        int rank = 0;
        int currentHP = 0;
    };

    engine::Ptr<engine::UILabel> timmerLabel;
    float currentTime = 0;
    float currentBossHP = 0;
    bool isStartTimmer = false;
    std::function<void(bool isSuccess, bool isResiveData)> eventListenerFunction;
    std::map<std::string, PlayerRow> playerList;

    void Init(std::function<void(bool isSuccess, bool isResiveData)> callback);
    void ResetTimmer();
    void StartTimmer() { isStartTimmer = true; }
    void PauseTimmer() { isStartTimmer = false; }
    void UpdatePlayerScorePlus(const std::string& id, int score);
    void UpdatePlayerScore(const std::string& id, int score);
    void UpdatePlayerHP(const std::string& id, int damege, int hp);
    void UpdateDisconnectedPlayerHP(const std::string& id);
    void UpdateBossHP(int hp);

    static void Describe(engine::TypeInfo<MultiTopViewContainer>& t) {
        t.Field("timmerLabel", &MultiTopViewContainer::timmerLabel);
    }

protected:
    void FixedUpdate() override;

private:
    void ApplyHp(PlayerRow& row, int damege, int hp);
    bool AllRowsDead() const;
    void Rank();
    void ShowClock();
};

}  // namespace game
