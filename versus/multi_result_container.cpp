/*
 * Fills the versus result panel from the top view's rows and pays out a win. SetResult sets title,
 * medal and ranking in one go, then a loss shows the button at once while a win starts SetScore,
 * which pays, runs the count-ups, leaves the room if there is one to leave and shows the button
 * last. The rows are read and not changed, and they must still exist when SetResult runs.
 */
#include "versus/multi_result_container.h"

#include <algorithm>

#include "battle/hud_paths.h"
#include "battle/in_game_controller.h"
#include "engine/ui/ui_texture.h"
#include "foundation/audio/sound_manager.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/util/vx_util.h"
#include "versus/multi_ai_manager.h"
#include "versus/multi_player_item_container.h"
#include "versus/multi_top_view_container.h"
#include "versus/network_manager.h"

namespace game {

namespace {

constexpr float kFirstWaitSeconds = 0.6f;

// Null without a hub or when the hub's view is of another type; ShowRanking treats both as a match
// without rows.
MultiTopViewContainer* TopView() {
    InGameController* hub = Common::InGameController();
    return hub ? dynamic_cast<MultiTopViewContainer*>(hub->multiTopViewContainer.get()) : nullptr;
}

}  // namespace

std::vector<const MultiPlayerItemContainer*> MultiResultContainer::RankingOrder(std::vector<MultiPlayerItemContainer*> rows) {
    std::vector<const MultiPlayerItemContainer*> order(rows.begin(), rows.end());
    // Scores 300, 500, 300 at sibling indexes 0, 1, 2 come out as indexes 1, 0, 2. Without the
    // index test, ties would keep the incoming order, which is by player id. Null rows are not
    // tolerated here; Rows() leaves them out.
    std::stable_sort(order.begin(), order.end(), [](const MultiPlayerItemContainer* a, const MultiPlayerItemContainer* b) {
        if (a->score != b->score) return a->score > b->score;
        return a->gameObject().transform().GetSiblingIndex() < b->gameObject().transform().GetSiblingIndex();
    });
    return order;
}

void MultiResultContainer::SetResult(bool isSuccess) {
    hud::SetShown(button.get(), false);
    hud::SetShown(successTitle.get(), isSuccess);
    hud::SetShown(successMedal.get(), isSuccess);
    hud::SetShown(failTitle.get(), !isSuccess);
    hud::SetShown(failMedal.get(), !isSuccess);
    ShowRanking();
    // A loss runs no count-up, so these zeros are what it shows.
    for (const char* label : {"ScoreLabel", "RewardLabel", "BOOSTRewardLabel"}) hud::SetChildText(info.get(), label, "0");
    gameObject().SetActive(true);
    if (isSuccess) {
        SoundManager::Instance()->PlaySFX("std_clearstage");
        StartCoroutine(SetScore());
    } else {
        SoundManager::Instance()->PlaySFX("std_failstage");
        hud::SetShown(button.get(), true);
    }
}

void MultiResultContainer::ShowRanking() {
    MultiTopViewContainer* topView = TopView();
    const std::vector<const MultiPlayerItemContainer*> order =
        RankingOrder(topView ? topView->Rows() : std::vector<MultiPlayerItemContainer*>{});
    for (std::size_t slot = 0; slot < playerRankingObj.size(); ++slot) {
        engine::GameObject* slotObject = playerRankingObj[slot].get();
        // With two rows and four slots, slots 2 and 3 get null and show "NonePlayer"; rows beyond
        // the last slot are not shown.
        const MultiPlayerItemContainer* row = slot < order.size() ? order[slot] : nullptr;
        hud::SetChildShown(slotObject, "Player", row != nullptr);
        hud::SetChildShown(slotObject, "NonePlayer", row == nullptr);
        if (!row) continue;
        hud::SetChildText(slotObject, "Player/playerName", row->playerName ? row->playerName->text() : row->playerID);
        if (auto* icon = hud::ChildComponent<engine::UITexture>(slotObject, "Player/playerIcon"))
            if (row->playerIcon) icon->SetMainTexture(row->playerIcon->mainTexture());
        if (auto* flag = hud::ChildSprite(slotObject, "Player/Flag"))
            if (row->playerFlag) flag->SetSpriteName(row->playerFlag->spriteName());
        hud::SetChildText(slotObject, "Player/Score/ScoreLabel", VxUtil::FormatComma(row->score));
    }
}

engine::Co MultiResultContainer::SetScore() {
    InGameController* hub = Common::InGameController();
    const float total = hub ? static_cast<float>(hub->totalScore) : 0.0f;
    const float reward = total;
    // A percentage of the score, cut to whole gold: 5 percent of 130 is 6.5 and gives 6.
    const int bonus = static_cast<int>(GameManager::Instance()->totalSurvivorsRewardPer * total / 100);
    // Paid at once, whatever happens to the count-ups.
    if (Common::mainUserInfo) Common::mainUserInfo->SetUserGold(static_cast<int>(reward + static_cast<float>(bonus)), "MultiClearRewardGold");
    co_await engine::WaitForSeconds(kFirstWaitSeconds);
    if (hub) {
        engine::GameObject* labels = info.get();
        // Each count-up is awaited, so the labels run one after another; a zero amount is skipped
        // and keeps its "0".
        co_await hub->CountUp(hud::ChildLabel(labels, "ScoreLabel"), static_cast<int>(total), "sys_gageprogress");
        if (reward > 0) co_await hub->CountUp(hud::ChildLabel(labels, "RewardLabel"), static_cast<int>(reward), "sys_coin");
        if (bonus > 0) co_await hub->CountUp(hud::ChildLabel(labels, "BOOSTRewardLabel"), bonus, "");
    }
    // LeaveRoom clears the rivals' seats, images and user info, so it comes after ShowRanking has
    // copied what the panel needs.
    if (GameManager::Instance()->gamePlayMode == GamePlayMode::Multi && !MultiAIManager::Instance()->isMultiAIStart)
        NetworkManager::Instance()->LeaveRoom(false);
    hud::SetShown(button.get(), true);
}

}  // namespace game
