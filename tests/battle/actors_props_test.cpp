// Barrels, the TNT charge and the barricade alarm, each paced by the game clock.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/barrel_map_gimmick_controller.h"
#include "battle/barricade_defense_alarm_controller.h"
#include "battle/tnt_bomb_controller.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/tween_scale.h"
#include "tests/foundation/game_world_test.h"

namespace game::testing {
namespace {

// Loads one barrel scene and gives the tests two readers for its state. The barrel pointer stays
// null until LoadBarrel has run, so a test must call LoadBarrel before it uses Emission.
class BarrelTest : public GameWorldTest {
protected:
    void LoadBarrel(const char* type) {
        // The two kinds of barrel carry differently named meshes, and the name goes into the scene
        // text below. Anything but "Stop" gets the plastic one.
        const std::string mesh = std::string(type) == "Stop" ? "Barrel_Blue_LOD0" : "Barrel_Plastic_LOD0";
        LoadSceneFromText("Barrel", R"({"name": "Barrel", "children": [
            {"name": "Barrel", "id": "b", "components": [{"type": "MapGimmickController", "gimmickType": ")" +
                                        std::string(type) + R"(",
               "gimmickObject": "@model", "bombObject": "@blast", "stopBlooodObject": "@stop", "stopTime": 3}],
             "children": [{"name": "Model", "id": "model", "children": [
                              {"name": ")" + mesh + R"(", "components": [{"type": "MeshRenderer", "mesh": "Cylinder"},
                                  {"type": "TweenScale", "from": [1, 1, 1], "to": [2, 2, 2], "duration": 1}]}]},
                          {"name": "Blast", "id": "blast", "active": false},
                          {"name": "Stop", "id": "stop", "active": false}]}]})");
        barrel = engine::GameObject::Find("Barrel")->GetComponent<MapGimmickController>();
    }
    // Reads through target_Material without a check, which is why the first test asserts the
    // material before it asks for a colour.
    engine::Color Emission() const { return barrel->target_Material->GetColor(engine::Material::kEmissionColor); }
    bool Shown(const engine::Ptr<engine::GameObject>& object) const { return object->activeSelf(); }

    MapGimmickController* barrel = nullptr;
};

TEST_F(BarrelTest, SecondHitStartsTheBlinkAndLaterHitsChangeNothing) {
    LoadBarrel("Bomb");
    ASSERT_TRUE(barrel->target_Material);
    // The barrel starts with 100 points, so 60 leaves 40. The grey flash is already on the
    // material when the call returns, with no frame stepped in between.
    barrel->HitGimmick(60);
    EXPECT_FLOAT_EQ(barrel->hp, 40);
    EXPECT_EQ(Emission(), engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    StepFor(0.1f);
    EXPECT_EQ(Emission(), engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(barrel->isGimmickBomb);

    // This hit takes 40 down to -10, and reaching zero or less is what starts the blink.
    barrel->HitGimmick(50);
    EXPECT_TRUE(barrel->isGimmickBomb) << "the blink's first step runs at once";
    // A few frames must pass before the hit below, so that the emission has had time to leave
    // black and the red check has something to see.
    Step(3);
    // A hit during the blink is dropped before the subtraction: hp stays at -10 instead of falling
    // to -60.
    barrel->HitGimmick(50);
    EXPECT_FLOAT_EQ(barrel->hp, -10);
    EXPECT_NE(Emission(), engine::Color(0.5f, 0.5f, 0.5f, 0.5f)) << "no flash during the blink";
    EXPECT_GT(Emission().r, 0.0f) << "blinking towards red";
}

TEST_F(BarrelTest, BlinksOnePointOneSecondsThenBlastsForOneSecond) {
    LoadBarrel("Bomb");
    // One hit for the full 100 leaves exactly 0, which is enough to set the barrel off.
    barrel->HitGimmick(100);
    // The checks sit on either side of each change. 1.0 s is just before the blink's end at 1.1 s,
    // 1.2 s is just after it, and 2.2 s is past the end of the blast at 2.1 s.
    StepFor(1.0f);
    EXPECT_TRUE(Shown(barrel->gimmickObject));
    EXPECT_FALSE(Shown(barrel->bombObject));
    StepFor(0.2f);
    EXPECT_FALSE(Shown(barrel->gimmickObject));
    EXPECT_TRUE(Shown(barrel->bombObject));
    EXPECT_FALSE(Shown(barrel->stopBlooodObject)) << "only a stop barrel shows the overlay";
    StepFor(1.0f);
    EXPECT_FALSE(Shown(barrel->bombObject));
    EXPECT_EQ(Emission(), engine::Color(0, 0, 0, 1));
    StepFor(5.0f);
    EXPECT_FALSE(Shown(barrel->gimmickObject)) << "gone until the next stage";

    // Reset has to undo the whole sequence: show the model again, clear the bomb flag and refill
    // hp, since the barrel is re-used and not rebuilt.
    barrel->GimmickReset();
    EXPECT_TRUE(Shown(barrel->gimmickObject));
    EXPECT_FALSE(barrel->isGimmickBomb);
    EXPECT_FLOAT_EQ(barrel->hp, barrel->defaultHp);
    // The scene's tween runs from scale 1 to 2, so a scale of 2 with the tween disabled shows that
    // it was moved to its end and stopped there.
    engine::Transform* mesh = barrel->BarrelMesh();
    EXPECT_EQ(mesh->localScale(), engine::Vector3(2, 2, 2)) << "the scale tween is put at its end";
    EXPECT_FALSE(mesh->gameObject().GetComponent<engine::TweenScale>()->enabled());
}

TEST_F(BarrelTest, StopBarrelShowsItsOverlayForItsStopTime) {
    LoadBarrel("Stop");
    barrel->HitGimmick(100);
    // The overlay comes up with the blast at 1.1 s. Its stopTime of 3 s would end at 4.1 s, yet it
    // is still shown at 4.2 s and gone by 4.5 s, because the play-back is added to the stop time.
    StepFor(1.2f);
    EXPECT_TRUE(Shown(barrel->stopBlooodObject));
    StepFor(3.0f);
    EXPECT_TRUE(Shown(barrel->stopBlooodObject)) << "its tweens play back first";
    StepFor(0.3f);
    EXPECT_FALSE(Shown(barrel->stopBlooodObject));
}

class TntTest : public GameWorldTest {};

// The scene text is assembled from pieces: three blasts plus three lanes of three waves, twelve
// children in all. The checks then follow the waves at the 3 s spacing set by bombSpeed.
TEST_F(TntTest, ThreeWavesOfThreeLanesThenEverythingHides) {
    const char* names[] = {"Left", "Center", "Right"};
    std::string children;
    for (int lane = 0; lane < 3; ++lane) {
        children += R"({"name": "Blast)" + std::to_string(lane) + R"(", "active": false},)";
        for (int wave = 0; wave < 3; ++wave)
            children += R"({"name": ")" + std::string(names[lane]) + std::to_string(wave) + R"(", "active": false},)";
    }
    // Drops the comma after the last child, which JSON does not allow before a closing bracket.
    children.pop_back();
    // Builds a reference array for one prefix, so "Left" gives ["@Left0", "@Left1", "@Left2"]. The
    // digits must match the names made in the loops above.
    auto list = [](const std::string& prefix) {
        return "[\"@" + prefix + "0\", \"@" + prefix + "1\", \"@" + prefix + "2\"]";
    };
    std::string objects = children;
    // Give every child an id equal to its name.
    for (size_t at = objects.find("{\"name\": \""); at != std::string::npos; at = objects.find("{\"name\": \"", at + 1)) {
        // The searched text is 10 characters long, so at + 10 is the first letter of the name. The
        // id goes in right behind the brace; the object then no longer matches the search text, so
        // the loop moves on to the next child.
        size_t start = at + 10, end = objects.find('"', start);
        objects.insert(at + 1, "\"id\": \"" + objects.substr(start, end - start) + "\", ");
    }
    LoadSceneFromText("Tnt", R"({"name": "Tnt", "children": [{"name": "Tnt", "components": [{"type": "TntBombController",
        "tntBomb": )" + list("Blast") + R"(, "tntBomb_Effect_Left": )" + list("Left") +
                                 R"(, "tntBomb_Effect_Center": )" + list("Center") + R"(, "tntBomb_Effect_Right": )" +
                                 list("Right") + R"(, "bombSpeed": 3}], "children": [)" + objects + "]}]}");
    auto* tnt = engine::GameObject::Find("Tnt")->GetComponent<TntBombController>();
    // Counts a wave only when its three lanes are all on, so a wave with one lane missing lowers
    // the result.
    auto shownWaves = [&] {
        int waves = 0;
        for (int wave = 0; wave < 3; ++wave)
            waves += tnt->tntBomb_Effect_Left[wave]->activeSelf() && tnt->tntBomb_Effect_Center[wave]->activeSelf() &&
                     tnt->tntBomb_Effect_Right[wave]->activeSelf();
        return waves;
    };
    tnt->TntBomb();
    EXPECT_TRUE(tnt->isBomb);
    EXPECT_EQ(shownWaves(), 1);
    for (const auto& blast : tnt->tntBomb) EXPECT_TRUE(blast->activeSelf());
    // The first wave shows at once. The second is due at 3 s, between the checks at 2.9 and 3.1 s,
    // and the third at 6 s. Earlier waves stay on, so the count climbs from 1 to 3 until
    // everything hides at 9 s.
    StepFor(2.9f);
    EXPECT_EQ(shownWaves(), 1);
    StepFor(0.2f);
    EXPECT_EQ(shownWaves(), 2);
    StepFor(3.0f);
    EXPECT_EQ(shownWaves(), 3);
    EXPECT_TRUE(tnt->isBomb);
    StepFor(3.0f);
    EXPECT_FALSE(tnt->isBomb);
    EXPECT_EQ(shownWaves(), 0);
    for (const auto& blast : tnt->tntBomb) EXPECT_FALSE(blast->activeSelf());
}

class AlarmTest : public GameWorldTest {};

TEST_F(AlarmTest, BlinksThreeTimesInThreeSecondsAndHides) {
    LoadSceneFromText("Alarm", R"({"name": "Alarm", "children": [
        {"name": "Alarm", "components": [{"type": "BarricadeDefenseAlarmController",
           "alarmObjectLeft": "@l", "alarmObjectCenter": "@c", "alarmObjectRight": "@r", "changeColor": [1, 0, 0, 1]}],
         "children": [{"name": "L", "id": "l", "active": false, "components": [{"type": "MeshRenderer"}]},
                      {"name": "C", "id": "c", "active": false, "components": [{"type": "MeshRenderer"}]},
                      {"name": "R", "id": "r", "active": false, "components": [{"type": "MeshRenderer"}]}]}]})");
    auto* alarm = engine::GameObject::Find("Alarm")->GetComponent<BarricadeDefenseAlarmController>();
    // True only with all three lights on. A false result could still leave one lit, so the end of
    // the test also checks the left and right lights by themselves.
    auto lightsShown = [&] {
        return alarm->alarmObjectLeft->activeSelf() && alarm->alarmObjectCenter->activeSelf() &&
               alarm->alarmObjectRight->activeSelf();
    };
    auto colour = [&] { return alarm->alarmObjectCenter->GetComponent<engine::MeshRenderer>()->material()->color(); };
    // Taken before the alarm starts, since the blink changes this same material and must bring it
    // back to this colour.
    const engine::Color start = colour();

    // Each half-cycle ends on the first frame whose elapsed time reaches it, so frames can add up.
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f && std::abs(a.b - b.b) < 0.1f;
    };
    // The coroutine's first step runs inside the call, so the lights are on before any frame has
    // passed.
    alarm->StartCoroutine(alarm->StartAlarm());
    EXPECT_TRUE(lightsShown());
    // One blink is half a second to the change colour and half a second back: red at 0.5 s, the
    // start colour at 1.0 s, red again at 1.5 s.
    StepFor(0.5f);
    EXPECT_TRUE(near(colour(), engine::Color(1, 0, 0, 1)));
    StepFor(0.5f);
    EXPECT_TRUE(near(colour(), start));
    StepFor(0.5f);
    EXPECT_TRUE(near(colour(), engine::Color(1, 0, 0, 1)));
    StepFor(1.5f);
    EXPECT_TRUE(lightsShown());
    // Six half-cycles can each overrun by part of a frame, so the end may come a little after 3 s.
    // The extra 0.4 s covers that.
    StepFor(0.4f);
    EXPECT_FALSE(lightsShown());
    EXPECT_FALSE(alarm->alarmObjectLeft->activeSelf() || alarm->alarmObjectRight->activeSelf());
    EXPECT_EQ(colour(), start);
    EXPECT_TRUE(alarm->gameObject().activeSelf()) << "ready for the next start";
}

}  // namespace
}  // namespace game::testing
