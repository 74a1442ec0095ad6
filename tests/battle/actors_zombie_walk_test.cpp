// A zombie walks its waypoint path segment by segment: speed, holds, stop points, loops, the
// stuck check.
#include <gtest/gtest.h>

#include "tests/battle/actors_world.h"

namespace game::testing {
namespace {

class ZombieWalkTest : public ActorsWorld {
protected:
    void SetUp() override {
        ActorsWorld::SetUp();
        LoadStage();
    }
    static float Z(const ZombieMoveController* zombie) { return zombie->transform().position().z; }
};

TEST_F(ZombieWalkTest, WalksThePathAtItsSpeedAndStandsAtTheEnd) {
    ZombieMoveController* zombie = MakeZombie();
    zombie->ChangeSpeed(4);  // 40 m of path: 10 s
    StepFor(1.0f);
    EXPECT_NEAR(Z(zombie), 36.0f, 0.2f);
    EXPECT_EQ(zombie->currentPoint, 0);
    StepFor(4.5f);
    EXPECT_NEAR(Z(zombie), 18.0f, 0.2f);
    EXPECT_EQ(zombie->currentPoint, 1);
    StepFor(5.0f);
    EXPECT_NEAR(Z(zombie), 0.0f, 0.01f);
    EXPECT_EQ(zombie->currentPoint, 2);
    EXPECT_FALSE(zombie->tween) << "a path that does not loop ends with its tween";
    StepFor(1.0f);
    EXPECT_NEAR(Z(zombie), 0.0f, 0.01f);
}

TEST_F(ZombieWalkTest, OnlyTheResumedZombieMoves) {
    ZombieMoveController* paused = MakeZombie();
    ZombieMoveController* resumed = MakeZombie();
    paused->forceSpeed = resumed->forceSpeed = 0;  // no stuck check in this test
    Step(5);
    paused->Pause();
    resumed->Pause();
    resumed->Resume();
    const float pausedAt = Z(paused);
    const float resumedAt = Z(resumed);
    StepFor(2.0f);
    EXPECT_FLOAT_EQ(Z(paused), pausedAt);
    EXPECT_TRUE(paused->waiting);
    EXPECT_LT(Z(resumed), resumedAt - 5.0f);
    paused->Resume();
    StepFor(1.0f);
    EXPECT_LT(Z(paused), pausedAt - 2.0f);
}

// Speed 0 holds the zombie where it is, whether the walk is speed- or duration-based.
TEST_F(ZombieWalkTest, ChangeSpeedZeroHaltsInBothTimeModes) {
    for (auto mode : {ZombieMoveController::TimeValue::speed, ZombieMoveController::TimeValue::time}) {
        ZombieMoveController* zombie = MakeZombie("Zombie_Normal", false);
        zombie->forceSpeed = 0;
        zombie->timeValue = mode;
        zombie->speed = 10;  // 10 m/s, or the whole path in 10 s
        zombie->StartMove();
        StepFor(0.5f);
        zombie->ChangeSpeed(0);
        const float heldAt = Z(zombie);
        StepFor(2.0f);
        EXPECT_FLOAT_EQ(Z(zombie), heldAt) << engine::EnumName(mode);
        zombie->ChangeSpeed(10);
        StepFor(0.5f);
        EXPECT_LT(Z(zombie), heldAt - 1.0f) << engine::EnumName(mode);
    }
}

TEST_F(ZombieWalkTest, WaitsAtStopPointsAndMissingEntriesMeanNoWait) {
    ZombieMoveController* zombie = MakeZombie("Zombie_Normal", false);
    zombie->speed = 4;
    zombie->StopAtPoint = {0, 2};  // waypoint 2 has no entry
    zombie->StartMove();
    StepFor(5.5f);  // W1 reached at 5 s
    EXPECT_NEAR(Z(zombie), 20.0f, 0.01f);
    StepFor(1.0f);
    EXPECT_NEAR(Z(zombie), 20.0f, 0.01f);
    StepFor(1.5f);  // the wait ended at 7 s
    EXPECT_LT(Z(zombie), 19.0f);
    StepFor(5.0f);  // arrival at 12 s, no wait there
    EXPECT_NEAR(Z(zombie), 0.0f, 0.01f);
    EXPECT_FALSE(zombie->tween);
}

TEST_F(ZombieWalkTest, LoopingPathStartsOverFromTheFirstWaypoint) {
    ZombieMoveController* zombie = MakeZombie("Zombie_Normal", false);
    zombie->looptype = ZombieMoveController::LoopType::loop;
    zombie->speed = 10;
    zombie->StartMove();
    StepFor(4.3f);  // the first round takes 4 s
    EXPECT_EQ(zombie->currentPoint, 0);
    EXPECT_GT(Z(zombie), 35.0f);
    EXPECT_LT(Z(zombie), 40.0f);
}

TEST_F(ZombieWalkTest, StuckZombieIsPushedOnOnceAfterThreeSeconds) {
    ZombieMoveController* stuck = MakeZombie();
    ZombieMoveController* moving = MakeZombie();
    stuck->Pause();
    StepFor(2.9f);
    EXPECT_NEAR(Z(stuck), 40.0f, 0.01f);
    StepFor(0.3f);
    EXPECT_TRUE(stuck->isLiveZombieStopChecked);
    EXPECT_FALSE(stuck->waiting);
    StepFor(0.5f);
    EXPECT_LT(Z(stuck), 39.5f) << "resumed at its push speed";

    // One that moved is not checked again in this spawn, even when it stands later.
    moving->Pause();
    const float heldAt = Z(moving);
    StepFor(4.0f);
    EXPECT_TRUE(moving->waiting);
    EXPECT_FLOAT_EQ(Z(moving), heldAt);
}

TEST_F(ZombieWalkTest, WithoutAPathItDoesNotWalk) {
    ZombieMoveController* zombie = MakeZombie("Zombie_Normal", false);
    zombie->pathContainer = nullptr;
    zombie->StartMove();
    StepFor(1.0f);
    EXPECT_FALSE(zombie->tween);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

}  // namespace
}  // namespace game::testing
