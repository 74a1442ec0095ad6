// The shipped zombie, stage-level, digit and effect templates load and are wired as the code
// expects: the kinds, clips, colliders and tags of every zombie, and the paths, triggers,
// barrels and lanes of every stage the game data names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "battle/barrel_map_gimmick_controller.h"
#include "battle/barrel_map_gimmick_object.h"
#include "battle/barricade_defense_alarm_controller.h"
#include "battle/tnt_bomb_controller.h"
#include "battle/zombie_collider_controller.h"
#include "battle/zombie_die_bomb_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_grid.h"
#include "tests/battle/actors_world.h"

namespace game::testing {
namespace {

// Content checks that load the shipped templates and data files and inspect how their objects are
// wired, without playing a battle. Make() loads a template and puts a copy into the scene, Tags()
// collects collider tags below an object, and the derived StageLevelContentTest adds CheckStage()
// for whole levels. Lists of zombie kinds and stages come from the enum and from data.json, so an
// added entry is tested without a change here, apart from the expected totals. Most links are set
// in the content and looked up by name, so a wrong one shows up at run time rather than at compile
// time.
class ActorsContentTest : public ActorsWorld {
protected:
    // Builds a template into the scene, so that its hooks run as in a battle.
    engine::GameObject* Make(const std::string& path) {
        // A failed load is reported here with the collected errors and gives null, because a
        // helper with a result cannot use a fatal assertion. Callers that go through a list of
        // templates assert on the pointer before using it.
        engine::GameObject* prototype = engine::Resources::Load<engine::GameObject>(path);
        EXPECT_NE(prototype, nullptr) << path << "\n" << AllErrors();
        return prototype ? engine::Instantiate(prototype) : nullptr;
    }
    // Passing true includes inactive children, so parts that start switched off are seen too.
    // Being a set, the result tells which tags occur, not how often.
    static std::set<std::string> Tags(engine::GameObject& root, bool triggers) {
        std::set<std::string> tags;
        for (auto* c : root.GetComponentsInChildren<engine::Collider>(true))
            if (c->isTrigger == triggers) tags.insert(c->gameObject().tag());
        return tags;
    }
};

TEST_F(ActorsContentTest, EveryZombieKindHasItsTemplateWiredForHitsAndWalks) {
    for (int k = 0; k < engine::EnumCount<ZombieType>(); ++k) {
        const auto type = static_cast<ZombieType>(k);
        // The enum's name doubles as the template's file name: Zombie_Bomb is loaded from
        // Prefabs/Zombie/Zombie_Bomb. Renaming one side alone makes the load fail.
        const std::string name(engine::EnumName(type));
        // Adds the kind to each failure message in this round of the loop.
        SCOPED_TRACE(name);
        engine::GameObject* zombie = Make("Prefabs/Zombie/" + name);
        ASSERT_NE(zombie, nullptr);
        auto* controller = zombie->GetComponent<ZombieMoveController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->zombieType, type);
        EXPECT_FALSE(controller->onStart) << "the stage starts a new zombie itself";
        ASSERT_TRUE(controller->anim);
        ASSERT_TRUE(controller->deathAnim);
        // The animation finds a state by its clip's name, so a clip that is assigned but not
        // registered there would give null.
        EXPECT_NE(controller->anim->GetState(controller->deathAnim->name()), nullptr);
        // The tutorial kind is excused from having a walk clip and a speed.
        if (type != ZombieType::Zombie_Tutorial) {
            ASSERT_TRUE(controller->walkAnim);
            EXPECT_NE(controller->anim->GetState(controller->walkAnim->name()), nullptr);
            EXPECT_GT(controller->speed, 0.0f);
        }
        EXPECT_NE(controller->ZombieMaterial(), nullptr);
        EXPECT_GT(controller->bodyShotScore, 0);
        // A head shot may score the same as a body shot but never less.
        EXPECT_GE(controller->headShotScore, controller->bodyShotScore);
        ASSERT_TRUE(controller->damageObject && controller->damageParenObject);
        EXPECT_NE(controller->damageObject->GetComponent<engine::UIGrid>(), nullptr);

        // Shots find the zombie through a body and a head collider.
        std::set<std::string> hitTags;
        for (auto* marker : zombie->GetComponentsInChildren<ZombieColliderController>(true)) {
            // The marker on a collider must lead back to the controller of this same zombie, or a
            // hit would be credited to the wrong one.
            EXPECT_EQ(marker->zombieMoveController.get(), controller);
            auto* collider = marker->gameObject().GetComponent<engine::Collider>();
            ASSERT_NE(collider, nullptr);
            // The hit colliders are solid, unlike the trigger volumes that the levels use.
            EXPECT_FALSE(collider->isTrigger);
            hitTags.insert(marker->gameObject().tag());
        }
        // The sets must be equal: a missing head or body fails, and so does a third tag.
        EXPECT_EQ(hitTags, (std::set<std::string>{"Zombie", "ZombieHead"}));
        // Comparing two conditions checks both directions: the bomber must have the child and the
        // other kinds must not. The next line does the same for the tutorial's triangle.
        EXPECT_EQ(zombie->transform().Find("Bomb") != nullptr, type == ZombieType::Zombie_Bomb);
        EXPECT_EQ(zombie->transform().Find("TriangleObject") != nullptr, type == ZombieType::Zombie_Tutorial);
    }
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(ActorsContentTest, BombZombieBlastAndBossAnchorsAreInPlace) {
    engine::GameObject* bomber = Make("Prefabs/Zombie/Zombie_Bomb");
    engine::Transform* bomb = bomber->transform().Find("Bomb");
    ASSERT_NE(bomb, nullptr);
    // The blast starts inactive, so a zombie that has just been placed does not carry a live
    // explosion.
    EXPECT_FALSE(bomb->gameObject().activeSelf());
    EXPECT_EQ(bomb->gameObject().tag(), "ZombieDieBomb");
    auto* blast = bomb->gameObject().GetComponent<ZombieDieBombController>();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->zombieMoveController.get(), bomber->GetComponent<ZombieMoveController>());

    auto* boss = Make("Prefabs/Zombie/Zombie_Boss")->GetComponent<ZombieMoveController>();
    EXPECT_TRUE(boss->bossWalkingEffectLeft && boss->bossWalkingEffectRight && boss->bossDefenceEffect);
    ASSERT_TRUE(boss->defenceIdleAnim && boss->defenceReadyAnim);
    // Clip events name their functions as text, so a typing error would compile. The names from
    // both clips are gathered in one set and must match the three expected ones exactly.
    std::set<std::string> events;
    for (const auto& e : boss->walkAnim->events()) events.insert(e.function);
    for (const auto& e : boss->defenceReadyAnim->events()) events.insert(e.function);
    EXPECT_EQ(events, (std::set<std::string>{"OnPlayBossWalkingSoundLeft", "OnPlayBossWalkingSoundRight",
                                              "OnPlayBossDefenceEffect"}));
    // These effects are loaded but not placed in the scene; the check is that the paths lead to
    // templates.
    for (const char* effect : {"Prefabs/Effect/BossWalkingEffect", "Prefabs/Effect/BossDefenceEffect",
                               "Prefabs/Effect/Zombie_Bomb_Effect"})
        EXPECT_NE(engine::Resources::Load<engine::GameObject>(effect), nullptr) << effect;
}

TEST_F(ActorsContentTest, EveryDigitHasItsTemplateAndMaterial) {
    for (const char* kind : {"number", "Damage"}) {
        engine::GameObject* digit = engine::Resources::Load<engine::GameObject>(std::string("Prefabs/Score/") + kind);
        ASSERT_NE(digit, nullptr) << kind;
        engine::Transform* score = digit->transform().Find("score");
        ASSERT_NE(score, nullptr);
        EXPECT_NE(score->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
        for (int d = 0; d < 10; ++d) {
            // The comparison goes through std::string to compare characters, as two char pointers
            // would compare addresses. The paths run from number_0 to number_9 and from Damage_0
            // to Damage_9.
            const std::string path = std::string("Graphics/Materials/") + (kind == std::string("number") ? "number_" : "Damage_") +
                                     std::to_string(d);
            auto* material = engine::Resources::Load<engine::Material>(path);
            ASSERT_NE(material, nullptr) << path;
            // A digit needs a transparent material so that the area around its shape does not hide
            // what is behind it.
            EXPECT_TRUE(material->transparent());
        }
    }
}

// Every stage-level template the game data names, and the e2e test stage.
class StageLevelContentTest : public ActorsContentTest {
protected:
    // Checks one level that is already in the scene. `boss` demands a boss path and drops the
    // pacing limits, and `deadZone` says whether the mini game's trigger must be present or
    // absent. A fatal assertion leaves this function alone, so the caller goes on to its next
    // stage.
    void CheckStage(engine::GameObject& level, bool boss, bool deadZone) {
        auto* controller = level.GetComponent<StageController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->walkers && controller->barricade && controller->tntBombController);
        ASSERT_FALSE(controller->zombieMovePath.empty());
        // Paths and their percentages are matched by index, so the two lists must be equally long.
        ASSERT_EQ(controller->zombieMovePath.size(), controller->zombieMovePathPer.size());
        // Element 1 of the last entry is the top of the percentage range. With 95 there, a roll of
        // 97 would match no path.
        EXPECT_EQ(controller->pathPerDatase.back()[1], 100) << "every roll finds a path";
        for (const auto& path : controller->zombieMovePath) {
            ASSERT_TRUE(path);
            // Two points are the least that give a path a start, an end and a length.
            ASSERT_GE(path->waypoints.size(), 2u);
            const engine::Vector3 entry = path->waypoints.front()->position();
            const engine::Vector3 end = path->waypoints.back()->position();
            if (!boss) {
                // Paced for a new player: the first zombie is in reach of every weapon at once (the
                // shotgun reaches least, 80 m), and a normal zombie (3 m/s) walks the path in
                // about 20 s.
                float length = 0;
                for (size_t i = 1; i < path->waypoints.size(); ++i)
                    length += engine::Vector3::Distance(path->waypoints[i - 1]->position(), path->waypoints[i]->position());
                // The entry is measured from the world's origin, near which the paths end.
                EXPECT_LE(entry.magnitude(), 80.0f) << path->gameObject().name();
                // At 3 m/s the limits of 14 and 25 seconds allow paths of 42 to 75 metres. The
                // length is summed along the waypoints, so bends count.
                EXPECT_GE(length / 3.0f, 14.0f) << path->gameObject().name();
                EXPECT_LE(length / 3.0f, 25.0f) << path->gameObject().name();
            }
            // The end must lie within a narrow band in front of the player: short of 3 or beyond 5
            // it is rejected, as is anything more than 8 to either side.
            EXPECT_GE(end.z, 3.0f);
            EXPECT_LE(end.z, 5.0f) << "walks into the player's trigger";
            EXPECT_LE(std::abs(end.x), 8.0f);
        }
        // A level without a boss must not have the path either, so a leftover link fails as well.
        EXPECT_EQ(bool(controller->bossZombieMovePath), boss);
        // The alarm's lights blink where the player sees them, below the eye (1.6 m up) so that
        // none of them covers the line of aim.
        auto* alarm = level.GetComponentInChildren<BarricadeDefenseAlarmController>(true);
        ASSERT_NE(alarm, nullptr);
        // The loop takes addresses because the three lights are separate members; this visits them
        // without copying the references.
        for (const auto* light : {&alarm->alarmObjectLeft, &alarm->alarmObjectCenter, &alarm->alarmObjectRight}) {
            ASSERT_TRUE(*light);
            const engine::Transform& t = (*light)->transform();
            // The top edge is the centre plus half the height. A light 0.4 high at y 1.2 ends at
            // 1.4 and passes; at y 1.4 it would end at 1.6 and fail.
            EXPECT_LT(t.position().y + 0.5f * t.lossyScale().y, 1.5f) << (*light)->name();
        }
        // Only trigger colliders are collected, so a solid object with the right tag does not
        // satisfy the checks.
        const std::set<std::string> triggers = Tags(level, true);
        EXPECT_TRUE(triggers.contains("Player"));
        EXPECT_TRUE(triggers.contains("TNT"));
        EXPECT_EQ(triggers.contains("MiniGameDeadZone"), deadZone);
        // The bomb and its three effects are stored per lane at the same index, so each of the
        // lanes 0 to 2 needs a full row.
        for (int lane = 0; lane < 3; ++lane) {
            ASSERT_TRUE(controller->tntBombController->tntBomb[lane]);
            EXPECT_EQ(controller->tntBombController->tntBomb[lane]->tag(), "TNT");
            EXPECT_TRUE(controller->tntBombController->tntBomb_Effect_Left[lane]);
            EXPECT_TRUE(controller->tntBombController->tntBomb_Effect_Center[lane]);
            EXPECT_TRUE(controller->tntBombController->tntBomb_Effect_Right[lane]);
        }
        // A level may have no barrels, in which case the loop checks nothing.
        for (const auto& barrel : controller->mapGimmickController) {
            ASSERT_TRUE(barrel);
            EXPECT_NE(barrel->gimmickType, MapGimmickType::Size);
            ASSERT_NE(barrel->BarrelMesh(), nullptr);
            EXPECT_TRUE(barrel->target_Material);
            // The barrel and its blast carry different tags, which lets a shot at the barrel be
            // told from the explosion's reach.
            EXPECT_EQ(barrel->BarrelMesh()->gameObject().tag(), "MapGimmick");
            EXPECT_EQ(barrel->bombObject->tag(), "MapGimmickBomb");
            // The blast has to point back to its own barrel; a barrel copied with the old link
            // would fail here.
            EXPECT_EQ(barrel->bombObject->GetComponent<MapGimmickObject>()->mapGimmickController.get(), barrel.get());
            // The extra object is required for barrels of the Stop kind alone.
            if (barrel->gimmickType == MapGimmickType::Stop) {
                EXPECT_TRUE(barrel->stopBlooodObject);
            }
        }
    }
};

// Each battle scene hands its own stage object to the battle hub, which destroys it once the
// stage's level stands in its place.
TEST_F(StageLevelContentTest, EveryBattleSceneBindsItsOwnStageObjectToTheHub) {
    nlohmann::json data;
    // Read from the source tree with the JSON library, not through the engine's resources. A file
    // that cannot be opened makes the parser throw, which fails the test.
    std::ifstream(std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources/Data/data.json") >> data;
    std::set<std::string> scenes;
    // Several stages can share a scene, so the set reduces the rows to distinct names. The fixed
    // total below guards against a table that was read short.
    for (const auto& row : data["StageData"]) scenes.insert(row["mapname"].get<std::string>());
    ASSERT_EQ(scenes.size(), 5u);
    for (const std::string& scene : scenes) {
        nlohmann::json root;
        std::ifstream(std::filesystem::path(BARRICADE_SOURCE_DIR) / ("resources/Scenes/" + scene + ".json")) >> root;
        std::string stageId, bound;
        for (const auto& child : root["children"]) {
            // Components of the scene's direct children are searched. An object with the id
            // "stage" gives "@stage", the form in which the hub's setting refers to it.
            for (const auto& component : child.value("components", nlohmann::json::array()))
                if (component["type"] == "StageController") stageId = "@" + child.value("id", "");
            if (child.value("template", "") == "Prefabs/UI/BattleHUD")
                bound = child["set"]["InGameController"].value("InGameController.stageController", "");
        }
        // A lone "@" means that the stage object was found but has no id, so nothing could refer
        // to it.
        EXPECT_NE(stageId, "@") << scene;
        EXPECT_EQ(bound, stageId) << scene;
    }
}

TEST_F(StageLevelContentTest, EveryStageTheDataNamesIsComplete) {
    nlohmann::json data;
    std::ifstream(std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources/Data/data.json") >> data;
    std::set<std::string> prefabs;
    // The four game modes keep their own tables, and a level named by more than one row is checked
    // once.
    for (const char* table : {"StageData", "MiniGameData", "InfinitiGameData", "MultiGameData"})
        for (const auto& row : data[table]) prefabs.insert(row["prefab"].get<std::string>());
    ASSERT_EQ(prefabs.size(), 8u);
    for (const std::string& prefab : prefabs) {
        SCOPED_TRACE(prefab);
        engine::GameObject* level = Make("Prefabs/StageLevelData/" + prefab);
        ASSERT_NE(level, nullptr);
        // The name's prefix decides what is required: Multi_ levels need a boss path, Mini_ levels
        // need the dead zone, and the others must have neither.
        CheckStage(*level, prefab.starts_with("Multi_"), prefab.starts_with("Mini_"));
    }
    // Errors from all the levels are collected and checked once at the end, which also catches
    // problems that no single check looks at.
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(StageLevelContentTest, TestStageWalksStraightDownTheMiddle) {
    // This level belongs to the end-to-end tests and lies outside the shipped resources, so its
    // text is read here and registered under a template path by hand.
    std::ifstream file(std::filesystem::path(BARRICADE_SOURCE_DIR) /
                       "tests/e2e/resources/Prefabs/StageLevelData/Test_Straight.json");
    std::stringstream text;
    text << file.rdbuf();
    engine::GameObject* prototype = LoadTemplate("StageLevelData/Test_Straight", text.str());
    ASSERT_NE(prototype, nullptr) << AllErrors();
    engine::GameObject* level = engine::Instantiate(prototype);
    // The test stage is held to the same pacing and wiring rules as an ordinary stage, with no
    // boss and no dead zone.
    CheckStage(*level, false, false);
    // With x at 0 on all waypoints of the first path, a zombie walks along the centre line without
    // turning.
    for (const auto& waypoint : level->GetComponent<StageController>()->zombieMovePath[0]->waypoints)
        EXPECT_FLOAT_EQ(waypoint->position().x, 0.0f);
}

// The tutorial zombie's fixed local pose under Walkers puts it on the road, facing the player.
TEST_F(StageLevelContentTest, TutorialZombieStandsInFrontOfThePlayer) {
    // Must be set before Init(), which places the tutorial zombie for a player who has not
    // finished the stage tutorial.
    Common::mainUserInfo->isClearStageTuto = false;
    engine::GameObject* level = Make("Prefabs/StageLevelData/Stage_Bridge");
    auto* controller = level->GetComponent<StageController>();
    controller->Init(GameDataBase::GetInstance().stageDatase.at(0));
    // Exactly one child means that the tutorial zombie stands alone, and it makes the lookup of
    // child 0 below valid.
    ASSERT_EQ(controller->walkers->transform().childCount(), 1);
    engine::Transform& tutorial = *controller->walkers->transform().GetChild(0);
    EXPECT_NEAR(tutorial.position().x, 0.0f, 0.5f);
    EXPECT_NEAR(tutorial.position().y, 0.0f, 0.01f);
    // Between 10 and 30 ahead, the zombie is well beyond the band from 3 to 5 where the walking
    // paths end.
    EXPECT_GT(tutorial.position().z, 10.0f);
    EXPECT_LT(tutorial.position().z, 30.0f);
    // A forward z of -1 points back along the road towards the player, who looks along positive z.
    EXPECT_NEAR(tutorial.forward().z, -1.0f, 0.01f);
}

}  // namespace
}  // namespace game::testing
