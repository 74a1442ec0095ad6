// The test program registers the versus mode's components with the battle's and the lobby's
// below them, as the game registers its layers.
#include <gtest/gtest.h>

#include "versus/versus_components.h"

namespace {

class VersusComponents : public ::testing::Environment {
public:
    void SetUp() override { game::RegisterVersusComponents(); }
};

[[maybe_unused]] ::testing::Environment* const versusComponents =
    ::testing::AddGlobalTestEnvironment(new VersusComponents);

}  // namespace
