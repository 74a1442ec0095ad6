// The Battle tab: four mode buttons (the stage map, the mini game, the endless mode, the versus
// room), the last three under covers until their stage is reached. The covers only mark a mode as
// locked; the buttons themselves do not test the unlock stages.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

class BattleViewContainer : public engine::Behaviour {
public:
    engine::Ptr<engine::GameObject> lockObject_mini;
    engine::Ptr<engine::GameObject> lockObject_infiniti;
    engine::Ptr<engine::GameObject> lockObject_multi;

    // Shows the panel and sets the three covers.
    void Init();
    void OnClickStage();
    void OnClosePopup();
    void OnClickMiniGame();
    void OnClickInfiniti();
    void OnClickMultiBoss();

    static void Describe(engine::TypeInfo<BattleViewContainer>& t);
};

}  // namespace game
