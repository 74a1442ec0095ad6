/*
 * Draws one stage's progress on its map button by comparing the stored index with the profile's
 * current stage: below it is cleared, equal is current. SetStagePoint must come first, since
 * RefrashStagePoint redraws from the record it stored. The ray of the current stage is a separate
 * object that Update keeps on the button.
 */
#include "lobby/stage_point_container.h"

#include "engine/ui/ui_button.h"
#include "foundation/startup/common.h"
#include "lobby/lobby_ui.h"

namespace game {

void StagePointContainer::SetStagePoint(const StageData& stage, bool isLock) {
    stageData = stage;
    if (stageLabel) stageLabel->SetText(stageData.stageName);
    if (pointSprite) pointSprite->SetSpriteName("Button_Diasquare");
    ShowProgress(isLock);
}

void StagePointContainer::RefrashStagePoint(bool isLock) { ShowProgress(isLock); }

void StagePointContainer::ShowProgress(bool isLock) {
    const UserInfo& user = *Common::mainUserInfo;
    const int index = stageData.index;
    if (clearSprite) SetShown(&clearSprite->gameObject(), index < user.currentStageIndex);
    if (clearMedalSprite) {
        // An index outside the medal list counts as no medal, which MedalType::Size marks, and
        // hides the sprite.
        const MedalType medal = index >= 0 && index < static_cast<int>(user.currentMedalTypes.size())
                                    ? user.currentMedalTypes[index]
                                    : MedalType::Size;
        SetShown(&clearMedalSprite->gameObject(), medal != MedalType::Size);
        if (medal != MedalType::Size) clearMedalSprite->SetSpriteName(std::string(engine::EnumName(medal)));
    }
    if (auto* button = GetComponent<engine::UIButton>()) button->SetIsEnabled(!isLock);

    const bool current = index == user.currentStageIndex;
    // The old ray goes before a new one is made, so refreshes never stack rays and a stage that is
    // no longer current loses its own.
    if (engine::GameObject* ray = nowStageRay.get()) engine::Destroy(ray);
    nowStageRay = nullptr;
    if (current) {
        if (auto* rayTemplate = Common::ResourceLoad<engine::GameObject>(kRayTemplate)) {
            engine::Transform& self = transform();
            // Created as a sibling under the same parent, the ray does not take on the button's
            // scale, but its position has to be copied in Update.
            nowStageRay = engine::Instantiate(rayTemplate, self.position(), engine::Quaternion::identity(), self.parent());
        }
    }
    if (lastPoint) SetShown(&lastPoint->gameObject(), current);
}

void StagePointContainer::Update() {
    if (engine::GameObject* ray = nowStageRay.get()) ray->transform().SetPosition(transform().position());
}

void StagePointContainer::Describe(engine::TypeInfo<StagePointContainer>& t) {
    t.Field("pointSprite", &StagePointContainer::pointSprite)
        .Field("clearMedalSprite", &StagePointContainer::clearMedalSprite)
        .Field("clearSprite", &StagePointContainer::clearSprite)
        .Field("lastPoint", &StagePointContainer::lastPoint)
        .Field("stageLabel", &StagePointContainer::stageLabel);
}

}  // namespace game
