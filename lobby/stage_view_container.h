// The chapter map of the Battle tab: a strip of 720-unit chapter pages in a scroll view, one
// button per stage joined inside a chapter by lines and arrows, paged with two arrows or a drag,
// opening on the current stage's chapter; and the stage info popup (medal, target scores,
// rewards, one-time bonus) whose start button hands the stage to the lobby.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_scroll_view.h"
#include "foundation/data/stage_data.h"

namespace game {

class StagePointContainer;

class StageViewContainer : public engine::Behaviour {
public:
    static constexpr float kPageWidth = 720;
    static constexpr float kPageMoveSeconds = 0.5f;
    static constexpr const char* kBackgroundTemplate = "Prefabs/UI/StageViewBackground";
    static constexpr const char* kStagePointTemplate = "Prefabs/UI/StagePointContainer";
    static constexpr const char* kLineTemplate = "Prefabs/UI/MapBGLine";
    static constexpr const char* kArrowTemplate = "Prefabs/UI/MapBGArrow";

    engine::Ptr<engine::UIScrollView> scrollView;
    bool isInitContainer = false;
    std::vector<engine::Ptr<StagePointContainer>> stagePoints;
    std::vector<engine::Ptr<engine::GameObject>> backgrounds;
    engine::Ptr<engine::GameObject> stageInfoPopup;
    StageData selectedStageData;
    engine::Ptr<engine::GameObject> bonusReward;
    engine::Ptr<engine::GameObject> bonusRewardClear;
    std::vector<engine::Ptr<engine::GameObject>> bonusRewardItem;
    engine::Ptr<engine::UIGrid> bonusRewardGrid;
    int scrollViewCenterIndex = 0;
    bool isGoPrev = false;
    bool isGoNext = false;

    // Builds the map on first use, refreshes it afterwards, and pages to the current chapter.
    void ResetViewContainer();
    void OnSelectedStage(engine::GameObject* selectedObject);
    void OnQuickStartStage();
    void OnStartStage();
    void OnPrevStage();
    void OnNextStage();
    void OnCloseStageInfoPopup();
    void OnCloseStagePopup();
    void OnDragFinishedCustom();
    void SetStageBonusReward(const StageData& stageData);
    void CheckOnOffStageBG();

    // The page a spring target's x shows: 1 at x = 0, 2 at x = -720, ...
    static int PageOf(float targetX);

    static void Describe(engine::TypeInfo<StageViewContainer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildMap();
    void RefreshMap();
    void MakeLinks();
    int OpeningPage() const;
    void FillStageInfoPopup(const StageData& stage);
    float SpringTargetX() const;
    void MoveSpringTo(float x);
    engine::GameObject* PageArrow(bool next) const;
    engine::Co GoPrev(float targetX);
    engine::Co GoNext(float targetX);
    engine::Co StartStage();

    int dragFinishedListener_ = 0;
};

}  // namespace game
