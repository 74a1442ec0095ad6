// The test program registers the services' components, as the game registers its layers, and the
// listener the managers answer in these tests.
#include <gtest/gtest.h>

#include "engine/core/type_info.h"
#include "services/services_components.h"
#include "tests/services/services_world.h"

namespace {

class ServicesComponents : public ::testing::Environment {
public:
    void SetUp() override {
        game::RegisterServicesComponents();
        engine::RegisterComponent<game::testing::AnswerListener>("AnswerListener");
    }
};

[[maybe_unused]] ::testing::Environment* const servicesComponents =
    ::testing::AddGlobalTestEnvironment(new ServicesComponents);

}  // namespace
