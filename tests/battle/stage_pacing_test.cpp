// The stages' pace on their real levels: played by a player who shoots each zombie as it comes
// within 20 m of the barricade, the first stage of every map lasts its spawn schedule plus the
// walk of its last zombie, and no longer.
#include <gtest/gtest.h>

#include <cstdio>

#include "battle/zombie_move_controller.h"
#include "tests/battle/hub_world.h"

namespace game::testing {
namespace {

class StagePacingTest : public HubWorld {};

TEST_F(StagePacingTest, AFirstStageLastsItsSpawnScheduleAndTheWalkOfItsLastZombie) {
    for (int stageIndex : {0, 10, 20, 30, 40}) {
        stage = *GameDataBase::GetInstance().GetStageData(stageIndex);
        StartBattle();
        StageController& level = stageController();
        ASSERT_TRUE(level.isStart) << stage.stagePrefName;
        const engine::Vector3 barricade = level.barricade->transform().position();
        const float start = engine::Time::time();
        float firstWithin80 = -1;
        while (level.isStart && engine::Time::time() - start < 150) {
            StepFor(0.1f);
            for (const auto& z : level.zombieContainers) {
                if (!z || !z->gameObject().activeSelf() || z->isDie) continue;
                const float distance = engine::Vector3::Distance(z->transform().position(), barricade);
                if (firstWithin80 < 0 && distance < 80) firstWithin80 = engine::Time::time() - start;
                if (distance < 20) z->HitBullet(1e6f);
            }
        }
        const float lasted = engine::Time::time() - start;
        const int gaps = stage.zombieCount - 1;
        std::printf("%s (stage %d): %d zombies, first within 80 m after %.1f s, cleared after %.1f s\n",
                    stage.stagePrefName.c_str(), stageIndex, stage.zombieCount, firstWithin80, lasted);
        EXPECT_FALSE(level.isStart) << stage.stagePrefName << " was not cleared";
        EXPECT_GE(firstWithin80, 0.0f) << stage.stagePrefName;
        EXPECT_LE(firstWithin80, 10.0f) << stage.stagePrefName;
        // The last zombie spawns after the schedule's gaps and walks some 40 m to the 20 m line.
        EXPECT_GE(lasted, gaps * stage.zombieCreateDelayTimeMin) << stage.stagePrefName;
        EXPECT_LE(lasted, gaps * stage.zombieCreateDelayTimeMax + 25) << stage.stagePrefName;
    }
}

}  // namespace
}  // namespace game::testing
