// One stage's button on the chapter map: its name, medal, cleared mark, the mark and ray of the
// current stage, and whether it reacts to clicks (a locked stage does not).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/data/stage_data.h"

namespace game {

class StagePointContainer : public engine::Behaviour {
public:
    static constexpr const char* kRayTemplate = "Prefabs/UI/NowStageRay";

    StageData stageData;
    engine::Ptr<engine::UISprite> pointSprite;
    engine::Ptr<engine::UISprite> clearMedalSprite;
    engine::Ptr<engine::UISprite> clearSprite;
    engine::Ptr<engine::UISprite> lastPoint;
    engine::Ptr<engine::UILabel> stageLabel;
    engine::Ptr<engine::GameObject> nowStageRay;

    void SetStagePoint(const StageData& stage, bool isLock);
    void RefrashStagePoint(bool isLock);

    static void Describe(engine::TypeInfo<StagePointContainer>& t);

protected:
    void Update() override;

private:
    void ShowProgress(bool isLock);
};

}  // namespace game
