/*
 * Runs a follow camera and a gunship in a small scene and checks where they end up. A test calls
 * Load first, since the component pointers are null until then, and the fields it passes choose
 * the camera's mode. It then lets frames pass and reads the transforms; the shake and the reset
 * are called directly.
 */
#include <gtest/gtest.h>

#include "battle/follow_camera.h"
#include "battle/gunship_move_manager.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class SpareCameraTest : public engine::testing::WorldTest {
protected:
    // `cameraFields` lands inside the component's JSON right after "target", so it must begin with
    // a comma; an empty string leaves every mode off.
    void Load(const std::string& cameraFields) {
        LoadSceneFromText("Spare", R"({"name": "Spare", "children": [
            {"name": "Target", "id": "target", "position": [0, 0, 10]},
            {"name": "ZoomTarget", "id": "zoom", "position": [5, 0, 10]},
            {"name": "Camera", "components": [{"type": "FollowCamera", "target": "@target")" + cameraFields + R"(}]},
            {"name": "Gunship", "position": [0, 10, 0], "rotation": [20, 0, 0],
             "components": [{"type": "GunshipMoveManager", "gunshipObject": "@model"}],
             "children": [{"name": "Model", "id": "model"}]}]})");
        follow = engine::GameObject::Find("Camera")->GetComponent<FollowCamera>();
        gunship = engine::GameObject::Find("Gunship")->GetComponent<GunshipMoveManager>();
    }
    engine::Transform& cameraTransform() { return follow->transform(); }

    FollowCamera* follow = nullptr;
    GunshipMoveManager* gunship = nullptr;
};

TEST_F(SpareCameraTest, WithNoModeTheCameraTurnsToLookAtItsTarget) {
    Load(R"(, "rotationDamping": 5)");
    // Starts 90 degrees away from the target, which lies straight ahead on z, so the turn has to
    // come from the camera.
    cameraTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    StepFor(2.0f);
    EXPECT_NEAR(engine::Vector3::Angle(cameraTransform().forward(), engine::Vector3::forward()), 0, 0.5f);
    EXPECT_EQ(cameraTransform().position(), engine::Vector3::zero());
}

TEST_F(SpareCameraTest, TheScriptedMoveClosesInOnAPointBesideTheTarget) {
    Load(R"(, "isStaticMove": true)");
    StepFor(3.0f);
    // The point is the target (0, 0, 10) plus (-1, 1, 1.5). The expected view direction below is
    // that offset reversed, back to the target.
    EXPECT_LT(engine::Vector3::Distance(cameraTransform().position(), {-1, 1, 11.5f}), 0.01f);
    EXPECT_NEAR(engine::Vector3::Angle(cameraTransform().forward(), engine::Vector3(1, -1, -1.5f)), 0, 0.5f);
}

TEST_F(SpareCameraTest, TheSlowFollowWithAZoomTargetSitsAtTheViewDistance) {
    Load(R"(, "isSlowFollow": true, "zoomTarget": "@zoom", "viewDist": [0, 2, -4])");
    Step();
    // The target (0, 0, 10) plus viewDist (0, 2, -4), reached in a single frame. The zoom target's
    // x of 5 does not shift the camera.
    EXPECT_EQ(cameraTransform().position(), engine::Vector3(0, 2, 6));
}

TEST_F(SpareCameraTest, AShakeJoltsTheCameraForItsTimeAndResetClearsTheModes) {
    Load("");
    follow->ShakeCamera(0.1f);
    Step(5);
    EXPECT_LE(follow->currentShakeTime, 0);
    const engine::Vector3 shaken = cameraTransform().position();
    EXPECT_GT(shaken.magnitude(), 0.0f);
    // The camera started at the origin, so its position is the shake's whole offset, at most 0.5
    // on each axis; the small extra allows for rounding.
    for (float axis : {shaken.x, shaken.y, shaken.z}) EXPECT_LE(std::abs(axis), 0.5f + 1e-5f);
    Step(5);
    // The camera is not put back after a shake but stays where the last jolt left it.
    EXPECT_EQ(cameraTransform().position(), shaken);  // only a shake moves it in this mode

    follow->isSlowFollow = follow->isZoomView = follow->isStaticMove = true;
    follow->currentZoomTime = 0.5f;
    follow->ResetCamera();
    EXPECT_FALSE(follow->isSlowFollow);
    EXPECT_FALSE(follow->isZoomView);
    EXPECT_FALSE(follow->isStaticMove);
    EXPECT_FLOAT_EQ(follow->currentZoomTime, 0);
}

TEST_F(SpareCameraTest, TheGunshipLevelsOffWithItsSticksLetGoAndHolds) {
    Load("");
    StepFor(2.0f);
    // The 20 degrees of pitch from the scene are gone after two seconds. The gunship's own
    // transform levels off while the model below it keeps its identity rotation.
    EXPECT_NEAR(gunship->transform().localEulerAngles().x, 0, 0.1f);
    EXPECT_LT(engine::Vector3::Distance(gunship->transform().position(), {0, 10, 0}), 1e-4f);
    EXPECT_EQ(gunship->gunshipObject->transform().localRotation(), engine::Quaternion::identity());
}

}  // namespace
}  // namespace game
