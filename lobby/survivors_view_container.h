// The Survivor tab: the CURRENT page (six equip slots, the owned cards, the totals, the ability
// info) and the COMPOSE page, with the four-page tutorial. The lobby opens it with Init, hides it
// with OnClose, and its back key closes the tutorial, the ability info and the compose panel.
// Filled in by the survivor screen's work; until then the panels only show and hide.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class SurvivorsViewContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> tutorialObject;
    engine::Ptr<engine::GameObject> tutoPopup1;
    engine::Ptr<engine::GameObject> tutoPopup2;
    engine::Ptr<engine::GameObject> tutoPopup3;
    engine::Ptr<engine::GameObject> abilityInfoObject;
    engine::Ptr<engine::GameObject> composeDisplayPanel;

    void Init();
    void OnClose();
    // The tutorial's last page: ends the tutorial.
    void OnNextTuto4();
    void OnClickCloseAbilityInfo();
    void OnCloseComposeDisplayPanel();

    static void Describe(engine::TypeInfo<SurvivorsViewContainer>& t);
};

}  // namespace game
