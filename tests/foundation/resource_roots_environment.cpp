// Tests outside a world read the game's own resources, as the program does.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/io/resources.h"

namespace {

class GameResourceRoots : public ::testing::Environment {
public:
    void SetUp() override {
        engine::Resources::SetSearchRoots({std::filesystem::path(BARRICADE_SOURCE_DIR) / "resources",
                                           std::filesystem::path(BARRICADE_BINARY_DIR) / "generated-resources"});
    }
};

[[maybe_unused]] ::testing::Environment* const gameResourceRoots =
    ::testing::AddGlobalTestEnvironment(new GameResourceRoots);

}  // namespace
