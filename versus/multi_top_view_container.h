// The versus match's top view: one row per seated player (score and HP) made from the row
// template under the grid, the match clock, and the boss's last relayed HP. It ends the match
// when the clock runs out and when every row is dead.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "foundation/ports/versus_top_view.h"
#include "versus/multi_player_item_container.h"

namespace game {

class MultiTopViewContainer : public VersusTopView {
public:
    static constexpr const char* kRowTemplate = "Prefabs/UI/MultiPlayerItemContainer";

    engine::Ptr<engine::UIGrid> grid;
    engine::Ptr<engine::UILabel> timmerLabel;
    float currentTime = 0;
    float currentBossHP = 0;
    EndListener eventListenerFunction;
    // playerList holds the rows as the battle reads them, kept in step with the row widgets.

    void Init(EndListener callback) override;
    void ResetTimmer();
    void StartTimmer() override { isStartTimmer = true; }
    void PauseTimmer() override { isStartTimmer = false; }
    void UpdatePlayerScorePlus(const std::string& id, int score) override;
    void UpdatePlayerScore(const std::string& id, int score);
    void UpdatePlayerHP(const std::string& id, int damege, int hp) override;
    void UpdateDisconnectedPlayerHP(const std::string& id) override;
    void UpdateBossHP(int hp) override;
    // A developer button: adds 10 to the row "Dummy" + the button's name.
    void OnClickDebugButton(engine::GameObject* button);

    // The row widget under an id, or null.
    MultiPlayerItemContainer* Row(const std::string& id) const;
    // Every row widget, in the order of playerList.
    std::vector<MultiPlayerItemContainer*> Rows() const;

    // "mm:ss" from a minute on, else "ss".
    static std::string ClockText(float seconds);

    static void Describe(engine::TypeInfo<MultiTopViewContainer>& t) {
        t.Field("grid", &MultiTopViewContainer::grid)
            .Field("timmerLabel", &MultiTopViewContainer::timmerLabel)
            .Method("OnClickDebugButton", &MultiTopViewContainer::OnClickDebugButton);
    }

protected:
    void FixedUpdate() override;

private:
    void AddRow(const std::string& id, bool isMainPlayer, int seat, engine::Texture2D* image,
                std::shared_ptr<UserInfo> userinfo);
    void EndIfEveryRowIsDead();
    void PlayerListSort();
    void Mirror(const std::string& id);
    void ShowClock();

    std::map<std::string, engine::Ptr<MultiPlayerItemContainer>> rows_;
};

}  // namespace game
