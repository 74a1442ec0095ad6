// The test lobby: a screen of stage buttons, each named by its stage key, that starts the chosen
// single-player stage at once, with the back key asking to quit. It runs only when its own scene
// ("LobbyTest") is opened by itself.
#pragma once

#include "engine/core/behaviour.h"
#include "foundation/data/stage_data.h"

namespace game {

class MainLobbyController_Test : public engine::Behaviour {
public:
    static inline engine::Ptr<MainLobbyController_Test> _instance;

    engine::Ptr<engine::GameObject> loadingTopPanel;

    // A button whose name is no stage key starts nothing.
    void OnStageStart(engine::GameObject* button);
    void OnEnterStage(const StageData& selectedStageData);
    engine::Co ChangeScene(StageData stageData);
    void OnConfirmApplicationQuit();

    static void Describe(engine::TypeInfo<MainLobbyController_Test>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
