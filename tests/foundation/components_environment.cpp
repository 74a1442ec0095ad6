// The test program registers foundation's components, as the game registers its layers.
#include <gtest/gtest.h>

#include "foundation/foundation_components.h"

namespace {

class FoundationComponents : public ::testing::Environment {
public:
    void SetUp() override { game::RegisterFoundationComponents(); }
};

[[maybe_unused]] ::testing::Environment* const foundationComponents =
    ::testing::AddGlobalTestEnvironment(new FoundationComponents);

}  // namespace
