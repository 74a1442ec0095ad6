// A battle with its hub as the game builds it: the real player rig and HUD templates, the game
// data, and a small stage level of the test's own (one straight path, zombies made from the real
// templates). The profile has every tutorial done and no survivor cards, unless a test says so.
#pragma once

#include <memory>
#include <string>

#include "battle/battle_setup.h"
#include "battle/in_game_controller.h"
#include "battle/player_camera_controller.h"
#include "battle/player_controller.h"
#include "battle/stage_controller.h"
#include "engine/core/time.h"
#include "engine/ui/ui_label.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/startup/game_manager.h"
#include "foundation/ui/popup_dialog_controller.h"
#include "tests/foundation/ui_root_paths.h"
#include "tests/foundation/game_world_test.h"

namespace game::testing {

// SetUp prepares the profile and a stage but starts nothing, so a test can still change either
// before it calls StartBattle.
class HubWorld : public GameWorldTest, protected UiRootPaths {
protected:
    // An "@" value refers to the object with that id. The path runs from z 60 to z 3.6, just in
    // front of the barricade at z 3. The player zone is 2 deep around z 4, covering z 3 to 5, so a
    // zombie at the last waypoint stands inside it.
    static constexpr const char* kStageLevel = R"({"name": "Hub_Test",
        "components": [{"type": "StageController", "walkers": "@walkers", "zombieMovePathPer": [100],
                        "zombieMovePath": ["@path"], "zombieScale": 1.2, "barricade": "@barricade",
                        "tntBombController": "@tnt"}],
        "children": [{"name": "Walkers", "id": "walkers"},
                     {"name": "Path", "id": "path", "components": [{"type": "WaypointPath"}], "children": [
                         {"name": "W0", "position": [0, 0, 60]}, {"name": "W1", "position": [0, 0, 30]},
                         {"name": "W2", "position": [0, 0, 3.6]}]},
                     {"name": "Barricade", "id": "barricade", "position": [0, 0, 3]},
                     {"name": "PlayerZone", "tag": "Player", "layer": 2,
                      "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1.2, 4],
                                      "size": [16, 3, 2]}]},
                     {"name": "Tnt", "id": "tnt", "components": [{"type": "TntBombController"}]}]})";

    void SetUp() override {
        GameWorldTest::SetUp();
        std::string error;
        // A failed assertion here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(ConfigureBattle(std::nullopt, std::nullopt, error)) << error;
        GameDataBase::GetInstance().Initialize();
        GameDataBase::GetInstance().LoadData();
        GameManager::Instance()->gamePlayMode = GamePlayMode::Single;
        GameManager::Instance()->gameEquipGunIndex = 0;
        GameManager::Instance()->totalSurvivorsRewardPer = 0;
        engine::Time::SetTimeScale(1);

        Common::mainUserInfo = std::make_shared<UserInfo>();
        UserInfo& user = profile();
        user.Init();
        // These follow Init so that it cannot overwrite them.
        user.isClearStageTuto = user.isClearWeaponChangeTuto = user.isClearTNTTuto = true;
        for (int& card : user.currentSurvivors) card = -1;

        // A copy of the first stage's data, so the edits below leave the loaded database alone. It
        // needs LoadData to have run.
        stage = *GameDataBase::GetInstance().GetStageData(0);
        stage.stagePrefName = "Hub_Test";
        stage.zombieCount = 3;
        // Equal bounds leave no random spread: the creation delay is always 2.
        stage.zombieCreateDelayTimeMin = stage.zombieCreateDelayTimeMax = 2;
        // The file name has to match stagePrefName above; change both together.
        WriteResource("Prefabs/StageLevelData/Hub_Test.json", kStageLevel);
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1);
        Common::nowStageData.reset();
        GameWorldTest::TearDown();
    }

    // Loads the battle scene and steps through its set-up; with `untilLive` also through the
    // start countdown, so battle input is live.
    void StartBattle(GamePlayMode mode = GamePlayMode::Single, bool untilLive = true) {
        // Mode and stage data are set before the scene loads, so its components find them during
        // set-up.
        GameManager::Instance()->gamePlayMode = mode;
        // Each battle gets its own copy. Changing `stage` afterwards affects only the next
        // StartBattle, and nothing the battle writes to its copy comes back here.
        Common::nowStageData = std::make_shared<StageData>(stage);
        LoadSceneFromText("HubBattle", R"({"name": "HubBattle", "children": [
            {"template": "Prefabs/Battle/PlayerRig", "name": "Player", "id": "player"},
            {"template": "Prefabs/UI/BattleHUD", "name": "UI Root",
             "set": {"InGameController": {"InGameController.playerController": "@player"}}}]})");
        // Taken anew at each start, because a test may start several battles in a row; don't keep
        // pointers from the previous one.
        hub = Common::InGameController();
        ASSERT_NE(hub, nullptr);
        Step(10);
        // Without this wait the battle is left in its start countdown.
        if (untilLive) StepFor(2.6f);
    }

    UserInfo& profile() { return *Common::mainUserInfo; }
    // Valid only after StartBattle, since `hub` is null until then; the same holds for camera().
    StageController& stageController() { return *hub->stageController; }
    PlayerCameraController& camera() { return *hub->playerController->playerCameraController; }

    using UiRootPaths::Find;
    using UiRootPaths::Shown;
    using UiRootPaths::Text;
    static int DialogCount() {
        return static_cast<int>(engine::FindObjectsOfType<PopupDialogController>().size());
    }

    StageData stage;
    InGameController* hub = nullptr;
};

}  // namespace game::testing
