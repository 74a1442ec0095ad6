// The versus result panel: the outcome's title and medal, the ranking of the match rows, and on a
// win the player's score paid in gold with the survivor cards' bonus, counted up.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "foundation/ports/versus_result_view.h"

namespace game {

class MultiPlayerItemContainer;

class MultiResultContainer : public VersusResultView {
public:
    engine::Ptr<engine::GameObject> successTitle;
    engine::Ptr<engine::GameObject> failTitle;
    engine::Ptr<engine::GameObject> successMedal;
    engine::Ptr<engine::GameObject> failMedal;
    engine::Ptr<engine::GameObject> info;
    // Ranking slots, best first; each has "Player" (with "playerName", "playerIcon", "Flag" and
    // "Score/ScoreLabel") and "NonePlayer".
    std::vector<engine::Ptr<engine::GameObject>> playerRankingObj;

    void SetResult(bool isSuccess) override;
    engine::Co SetScore();

    // The rows in ranking order: higher score first, a tie in seat order, so that rows sharing a
    // rank still take a slot each.
    static std::vector<const MultiPlayerItemContainer*> RankingOrder(std::vector<MultiPlayerItemContainer*> rows);

    static void Describe(engine::TypeInfo<MultiResultContainer>& t) {
        t.Field("successTitle", &MultiResultContainer::successTitle)
            .Field("failTitle", &MultiResultContainer::failTitle)
            .Field("successMedal", &MultiResultContainer::successMedal)
            .Field("failMedal", &MultiResultContainer::failMedal)
            .Field("info", &MultiResultContainer::info)
            .Field("button", &MultiResultContainer::button)
            .Field("playerRankingObj", &MultiResultContainer::playerRankingObj);
    }

private:
    void ShowRanking();
};

}  // namespace game
