// The Survivor tab's fixture: the real Lobby scene and data with no card owned, and its list's
// rows found by card.
#pragma once

#include <string>

#include "lobby/survivors_view_container.h"
#include "lobby/survivors_view_item_container.h"
#include "tests/lobby/lobby_world.h"

namespace game::testing {

// Cards of the real data: 0-17 NORMAL, 18-29 GOLD, 30-35 ULTRA.
constexpr int kMarcus = 0, kLena = 1, kOwen = 2, kVictor = 18, kAmara = 19, kQuinn = 30;

class SurvivorWorld : public LobbyWorld {
protected:
    static constexpr const char* kTab = "CenterAnchor/SurvivorsViewContainer";

    void SetUp() override {
        LobbyWorld::SetUp();
        profile().currentStageIndex = 10;
        profile().survivors.assign(UserInfo::kSurvivorCount, 0);
    }
    static SurvivorsViewContainer& tab() { return *lobby()->survivorsViewContainer; }
    static std::string At(const std::string& path) { return std::string(kTab) + "/" + path; }
    static SurvivorsViewItemContainer* RowOf(int card) {
        for (const auto& row : tab().survivorsViewItemContainers)
            if (row && !row->gameObject().IsDestroying() && row->survivorCardData.index == card) return row.get();
        return nullptr;
    }
    // A click on the card's row, then the seconds its list sequence takes.
    void ClickCard(int card, float listSeconds) {
        SurvivorsViewItemContainer* row = RowOf(card);
        ASSERT_NE(row, nullptr) << card;
        row->OnClickItem();
        StepFor(listSeconds + 0.1f);
    }
};

}  // namespace game::testing
