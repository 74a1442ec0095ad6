// The test program registers the battle's components and the versus views that the battle HUD
// holds, as the game registers its layers.
#include <gtest/gtest.h>

#include "battle/battle_components.h"
#include "versus/versus_components.h"

namespace {

class BattleComponents : public ::testing::Environment {
public:
    void SetUp() override {
        game::RegisterBattleComponents();
        game::RegisterVersusComponents();
    }
};

[[maybe_unused]] ::testing::Environment* const battleComponents =
    ::testing::AddGlobalTestEnvironment(new BattleComponents);

}  // namespace
