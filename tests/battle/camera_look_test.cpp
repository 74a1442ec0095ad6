/*
 * Turns the look camera with touches on the HUD's look stick and with direct kicks, then compares
 * its angles with numbers worked out from the turn speed. SetUp loads the battle and weapons,
 * initializes the camera and stores the stick's screen point, which Push needs. While the finger
 * stays down, each frame adds to m_LookAngle (yaw) and m_TiltAngle (negative is up), and the
 * target rotations of the rig and its pivot follow from these. Other tests cover pause, end,
 * reset, the player's fire state and following a target.
 */
#include <gtest/gtest.h>

#include "tests/battle/weapon_world.h"

namespace game {
namespace {

using testing::kRifle;
using testing::kSniper;

class LookCameraTest : public testing::WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        LoadBattle();
        LoadWeapons(kRifle, kSniper);
        camera->Initialize();
        stick = ScreenPointOf("UI Root/Look");
    }
    engine::Vector2 ScreenPointOf(const std::string& path) {
        return *engine::UiDriver::ScreenPointOf(*engine::UiDriver::FindObject(path));
    }
    // Puts a finger on the stick and pushes it by `offset` screen pixels (its radius is 100).
    void Push(engine::Vector2 offset) {
        // Press and drag go in separate frames, so the stick takes the press at its center first.
        // The finger is not lifted, so later Steps keep turning the camera, and a start angle read
        // after Push already includes its frames.
        ui().TouchDown(stick, 0);
        Step();
        ui().TouchMove(stick + offset, 0);
        Step();
    }

    engine::Vector2 stick;
};

TEST_F(LookCameraTest, AFullStickTurnsByTheTurnSpeedEachFrameUpToTheYawLimits) {
    ASSERT_FLOAT_EQ(camera->m_TurnSpeed, 1.5f);
    Push({200, 0});
    const float start = camera->m_LookAngle;
    Step(10);
    EXPECT_NEAR(camera->m_LookAngle - start, 15.0f, 1e-3);
    // Another 60 frames would add 90 degrees, so the limit of 75 must stop it. The way back to -45
    // is 120 degrees, or 80 frames, and gets 120.
    Step(60);
    EXPECT_FLOAT_EQ(camera->m_LookAngle, 75);
    ui().TouchMove(stick + engine::Vector2(-200, 0), 0);
    Step(120);
    EXPECT_FLOAT_EQ(camera->m_LookAngle, -45);
    EXPECT_EQ(camera->m_TransformTargetRot, engine::Quaternion::Euler(0, -45, 0));
}

TEST_F(LookCameraTest, HalfAStickUpRaisesTheViewOnTheSquaredCurveDownToTheTiltLimit) {
    Push({0, 50});
    const float start = camera->m_TiltAngle;
    Step(10);
    EXPECT_NEAR(camera->m_TiltAngle - start, -2.625f, 1e-3);  // 0.7 x 0.5^2 x 1.5 per frame
    Step(300);
    EXPECT_FLOAT_EQ(camera->m_TiltAngle, -45);
}

TEST_F(LookCameraTest, WithoutSmoothingTheStickIsFollowedAsItIs) {
    camera->speedSmooth = false;
    Push({50, 0});
    const float start = camera->m_LookAngle;
    Step(4);
    // The squared curve would halve this, as 0.5 squared is 0.25.
    EXPECT_NEAR(camera->m_LookAngle - start, 3.0f, 1e-3);  // 0.5 x 1.5 per frame
}

TEST_F(LookCameraTest, ThePivotTiltsAndTheRigYawsTowardsTheirTargets) {
    // Without smoothing the rotations reach their targets within the frame, which allows the exact
    // comparisons below.
    camera->m_TurnSmoothing = 0;
    Push({200, 200});
    Step(5);
    EXPECT_EQ(camera->transform().localRotation(), camera->m_TransformTargetRot);
    EXPECT_EQ(camera->pivot()->localRotation(), camera->m_PivotTargetRot);
    EXPECT_GT(camera->transform().localEulerAngles().y, 0);
}

TEST_F(LookCameraTest, NothingTurnsWhilePausedOrAfterTheEnd) {
    Push({200, 0});
    const float start = camera->m_LookAngle;
    engine::Time::SetTimeScale(0);
    Step(5);
    camera->HandleCameraBound(1, 1);
    EXPECT_FLOAT_EQ(camera->m_LookAngle, start);
    EXPECT_FLOAT_EQ(camera->m_TiltAngle, 0);
    // Time has to run again, or the pause alone would keep the angle still and EndGame would go
    // untested.
    engine::Time::SetTimeScale(1);
    camera->EndGame();
    Step(5);
    EXPECT_FLOAT_EQ(camera->m_LookAngle, start);
}

TEST_F(LookCameraTest, AKickSwingsByTheTurnSpeedAndTiltsByHalfOfIt) {
    // Yaw is 2 x 1.5 = 3 and tilt is -(4 x 1.5) / 2 = -3.
    camera->HandleCameraBound(2, 4);
    EXPECT_FLOAT_EQ(camera->m_LookAngle, 3);
    EXPECT_FLOAT_EQ(camera->m_TiltAngle, -3);
    camera->m_VerticalAutoReturn = true;
    // With auto return the tilt is set outright instead of added to: half of 1 goes halfway to
    // -45, whatever the tilt was before. Half of -4 is cut to a full swing the other way, to 75.
    camera->HandleCameraBound(0, 1);
    EXPECT_FLOAT_EQ(camera->m_TiltAngle, -0.5f * 45);
    camera->HandleCameraBound(0, -4);
    EXPECT_FLOAT_EQ(camera->m_TiltAngle, 75);
}

TEST_F(LookCameraTest, AResetFacesForwardAgain) {
    Push({200, 200});
    Step(20);
    ui().TouchUp(stick, 0);
    Step();
    camera->OnReset();
    EXPECT_FLOAT_EQ(camera->m_LookAngle, 0);
    EXPECT_FLOAT_EQ(camera->m_TiltAngle, 0);
    EXPECT_EQ(camera->m_TransformTargetRot, engine::Quaternion::identity());
    EXPECT_TRUE(camera->isStart);
}

TEST_F(LookCameraTest, ThePressedScreenReadiesThePlayerToFire) {
    EXPECT_EQ(player->playerState, PlayerActionState::Size);
    player->OnGameStart();
    EXPECT_EQ(player->playerState, PlayerActionState::Wait);
    ui().TouchDown({900, 300}, 0);
    Step();
    EXPECT_EQ(player->playerState, PlayerActionState::FireReady);
    ui().TouchUp({900, 300}, 0);
    Step();
    EXPECT_EQ(player->playerState, PlayerActionState::Wait);
}

TEST_F(LookCameraTest, TheRigFollowsItsTargetByItsMoveSpeed) {
    camera->autoTargetPlayer = false;
    engine::GameObject* post = engine::GameObject::Create("Post");
    post->transform().SetPosition({10, 0, 0});
    camera->SetTarget(&post->transform());
    const engine::Vector3 start = camera->transform().position();
    Step();
    // One frame covers a fiftieth of the gap, so from x = 0 the rig would move 0.2.
    EXPECT_NEAR(camera->transform().position().x, start.x + (10 - start.x) * 0.02f, 1e-4);
}

}  // namespace
}  // namespace game
