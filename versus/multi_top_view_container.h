// The versus match's top view (foundation/ports/versus_top_view.h): one row per seated player
// (score and HP), the match clock, and the boss's last relayed HP. Stand-in until the versus work
// lands: rows are plain records, no row widgets are made, and nothing starts a versus match yet.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"
#include "foundation/ports/versus_top_view.h"

namespace game {

class MultiTopViewContainer : public VersusTopView {
public:
    engine::Ptr<engine::UILabel> timmerLabel;
    float currentTime = 0;
    float currentBossHP = 0;
    EndListener eventListenerFunction;

    void Init(EndListener callback) override;
    void ResetTimmer();
    void StartTimmer() override { isStartTimmer = true; }
    void PauseTimmer() override { isStartTimmer = false; }
    void UpdatePlayerScorePlus(const std::string& id, int score) override;
    void UpdatePlayerScore(const std::string& id, int score);
    void UpdatePlayerHP(const std::string& id, int damege, int hp) override;
    void UpdateDisconnectedPlayerHP(const std::string& id) override;
    void UpdateBossHP(int hp) override;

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
