#include "lobby/survivors_view_container.h"

#include "lobby/lobby_ui.h"

namespace game {

void SurvivorsViewContainer::Init() { SetShown(&gameObject(), true); }

void SurvivorsViewContainer::OnClose() { SetShown(&gameObject(), false); }

void SurvivorsViewContainer::OnNextTuto4() { SetShown(tutorialObject.get(), false); }

void SurvivorsViewContainer::OnClickCloseAbilityInfo() { SetShown(abilityInfoObject.get(), false); }

void SurvivorsViewContainer::OnCloseComposeDisplayPanel() { SetShown(composeDisplayPanel.get(), false); }

void SurvivorsViewContainer::Describe(engine::TypeInfo<SurvivorsViewContainer>& t) {
    t.Field("tutorialObject", &SurvivorsViewContainer::tutorialObject)
        .Field("tutoPopup1", &SurvivorsViewContainer::tutoPopup1)
        .Field("tutoPopup2", &SurvivorsViewContainer::tutoPopup2)
        .Field("tutoPopup3", &SurvivorsViewContainer::tutoPopup3)
        .Field("abilityInfoObject", &SurvivorsViewContainer::abilityInfoObject)
        .Field("composeDisplayPanel", &SurvivorsViewContainer::composeDisplayPanel)
        .Method("Init", &SurvivorsViewContainer::Init)
        .Method("OnClose", &SurvivorsViewContainer::OnClose)
        .Method("OnNextTuto4", &SurvivorsViewContainer::OnNextTuto4)
        .Method("OnClickCloseAbilityInfo", &SurvivorsViewContainer::OnClickCloseAbilityInfo)
        .Method("OnCloseComposeDisplayPanel", &SurvivorsViewContainer::OnCloseComposeDisplayPanel);
}

}  // namespace game
