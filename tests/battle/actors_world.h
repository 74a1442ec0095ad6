// A battle stage without its hub: a stage-level object with walkers, one straight path and a
// barricade far behind the player, on the game world with the small game data. Zombies are made
// from the real templates the way the stage makes them.
#pragma once

#include <string>

#include "battle/stage_controller.h"
#include "battle/zombie_move_controller.h"
#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/render/material.h"
#include "foundation/startup/game_manager.h"
#include "tests/foundation/game_world_test.h"

namespace game::testing {

class ActorsWorld : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        GameManager::Instance()->gamePlayMode = GamePlayMode::Single;
        Common::mainUserInfo = std::make_shared<UserInfo>();
        Common::mainUserInfo->isClearStageTuto = true;
    }

    // The stage object's own children go after its walkers and its path (z 40 -> 20 -> 0).
    void LoadStage(const std::string& stageFields = "", const std::string& children = "") {
        LoadSceneFromText("Stage", R"({"name": "Stage", "children": [
            {"name": "StageLevel", "components": [{"type": "StageController", "walkers": "@walkers",
               "zombieMovePathPer": [100], "zombieMovePath": ["@path"], "zombieScale": 1,
               "barricade": "@barricade")" + stageFields + R"(}],
             "children": [{"name": "Walkers", "id": "walkers"},
                          {"name": "Path", "id": "path", "components": [{"type": "WaypointPath"}], "children": [
                              {"name": "W0", "position": [0, 0, 40]}, {"name": "W1", "position": [0, 0, 20]},
                              {"name": "W2", "position": [0, 0, 0]}]},
                          {"name": "Barricade", "id": "barricade", "position": [0, 0, -500]})" +
                                     (children.empty() ? "" : ", " + children) + "]}]}");
        stage = engine::GameObject::Find("StageLevel")->GetComponent<StageController>();
        path = engine::GameObject::Find("StageLevel/Path")->GetComponent<engine::WaypointPath>();
    }

    // A new zombie of the template "Prefabs/Zombie/<kind>", walking the stage's path.
    ZombieMoveController* MakeZombie(const std::string& kind = "Zombie_Normal", bool walk = true) {
        engine::GameObject* prototype = engine::Resources::Load<engine::GameObject>("Prefabs/Zombie/" + kind);
        EXPECT_NE(prototype, nullptr) << kind;
        if (!prototype) return nullptr;
        engine::GameObject* made = engine::Instantiate(prototype, &stage->walkers->transform());
        auto* zombie = made->GetComponent<ZombieMoveController>();
        zombie->pathContainer = path;
        zombie->index = static_cast<int>(stage->zombieContainers.size());
        if (zombie->forceSpeed <= 0) zombie->forceSpeed = zombie->speed;  // the stage's rule for a new zombie
        zombie->OnStart();
        if (walk) zombie->StartMove();
        stage->zombieContainers.emplace_back(zombie);
        return zombie;
    }

    static engine::Color ColorOf(const ZombieMoveController& zombie) {
        engine::Material* material = zombie.ZombieMaterial();
        return material ? material->color() : engine::Color(0, 0, 0, 0);
    }

    StageController* stage = nullptr;
    engine::WaypointPath* path = nullptr;
};

}  // namespace game::testing
