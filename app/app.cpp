#include "app/app.h"

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "tools/playtest/playtest_driver.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace app {

namespace {

constexpr const char* kFirstScene = "Intro";

std::vector<std::filesystem::path> ResourceRoots(const CommandLine& options) {
    std::filesystem::path main = options.resourcesDir.empty() ? BARRICADE_DEFAULT_RESOURCES : options.resourcesDir;
    return {main, BARRICADE_GENERATED_RESOURCES};
}

std::unique_ptr<engine::Backend> MakeBackend(const CommandLine& options) {
    return std::make_unique<engine::HeadlessBackend>(options.screenWidth, options.screenHeight);
}

}  // namespace

int Run(const CommandLine& options) {
    engine::Resources::SetSearchRoots(ResourceRoots(options));
    std::unique_ptr<engine::Backend> backend = MakeBackend(options);
    engine::WorldOptions worldOptions;
    worldOptions.backend = backend.get();
    if (options.seed) worldOptions.seed = *options.seed;
    auto world = std::make_unique<engine::World>(worldOptions);

    const std::string scene = options.scene.empty() ? kFirstScene : options.scene;
    engine::SceneManager::LoadScene(scene);

    int exitCode = 0;
    if (!options.playtest.empty()) {
        auto* headless = dynamic_cast<engine::HeadlessBackend*>(backend.get());
        exitCode = playtest::RunScriptFile(*world, headless, options.playtest);
    } else {
        world->Run(options.frames.value_or(0));
    }
    world->RaiseApplicationQuit();
    world.reset();
    engine::Resources::UnloadAll();
    return exitCode;
}

}  // namespace app
